#pragma once
// The codec's boards as a firmware download sees them while the codec runs: the Codec,
// Encoder and Decoder boards answer each download telegram with '+', the S0 board answers its
// start telegram, acknowledges each image piece in its one-slot window and reports the result
// of programming its flash. Commands "board-answer", "s0-memory" and "s0-drop" switch in the faults.

namespace velin::sim {

class CodecSimulator;

// Adds the boards' handler (ahead of the handlers added before it) and their commands.
void InstallBoardDownload(CodecSimulator& sim);

} // namespace velin::sim
