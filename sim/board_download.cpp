/*
 * Plays the receiving side of a firmware download into the codec's boards. One handler claims the
 * download telegrams by type, destination and operation byte and sends the matching reply, while
 * three commands change what it replies. Handler and commands share one Boards object, so a
 * command takes effect at the next telegram. The handler copies the switches under the mutex and
 * sends after releasing it.
 */
#include "sim/board_download.h"

#include <memory>
#include <mutex>
#include <string>

#include "app/parse_number.h"
#include "sim/codec_sim.h"

namespace velin::sim {
namespace {

constexpr std::uint8_t kCodecBoards = 5;   // destination of the Codec download telegrams
constexpr std::uint8_t kS0Board = 9;
constexpr std::uint8_t kPlus = 0x2B;
constexpr std::uint8_t kS0Answer = 0x81;

// StartOnly lets a download begin and then fall silent: operations 7 and 1 still get their '+',
// the others get nothing.
enum class CodecAnswers { All, None, StartOnly };

struct Boards {
    std::mutex m;
    CodecAnswers answers = CodecAnswers::All;
    bool s0MemoryError = false;
    int s0Drop = 0; // image pieces still to be left unacknowledged

    // Returning true claims the telegram, and the simulator then asks no further handler; false
    // passes it on. The length counts the header, so each data byte b[n] is read only after l has
    // shown that it exists.
    bool Handle(CodecSimulator& sim, const TelegrammTyp& t)
    {
        const std::uint8_t* b = t.bytes.data();
        const std::uint8_t l = t.length();
        // The download switch, the closing code and the reset: taken without an answer.
        if (t.type() == tt::Control && b[0] == 7 && l >= 7 && (b[6] == 0x2A || b[6] == 0x1F))
            return true;
        if (t.type() == tt::Extension && b[0] == 7 && l >= 10 && b[6] == 0xFF && b[7] == 0x01)
            return true;
        // The top bit is masked off, so 0x87 and 0x07 both count as operation 7.
        if (t.type() == tt::Extension && b[0] == kCodecBoards && l >= 9)
            return Codec(sim, b[8] & 0x7F);
        // Unit 9 also carries the answers to incoming calls: only the S0 download's own
        // telegrams are the S0 board's.
        const bool s0Control = t.type() == tt::Unit9 && l >= 7 && (b[6] == 0xC0 || b[6] == 0xC1);
        // The boot loader uses '$' and ',' as well, but Take sees them first and keeps them
        // outside its Running phase, so here they belong to a download into a running codec.
        if (b[0] == kS0Board && l >= 6 && (s0Control || t.type() == '$' || t.type() == ','))
            return S0(sim, t);
        return false;
    }

    // The telegram is claimed even when no '+' goes out, so a withheld answer looks like a silent
    // board and no older handler replies instead.
    bool Codec(CodecSimulator& sim, std::uint8_t operation)
    {
        CodecAnswers a;
        {
            // Copied out so that m is not held while SendStatus takes the simulator's own lock.
            std::lock_guard lock(m);
            a = answers;
        }
        // Operation 8 gets no '+' whatever the switch says.
        if (operation == 8)
            return true;
        const bool startOrEntry = operation == 7 || operation == 1;
        if (a == CodecAnswers::All || (a == CodecAnswers::StartOnly && startOrEntry)) {
            const std::uint8_t plus[] = {kPlus};
            sim.SendStatus(plus);
        }
        return true;
    }

    bool S0(CodecSimulator& sim, const TelegrammTyp& t)
    {
        bool memoryError;
        bool drop = false;
        {
            std::lock_guard lock(m);
            memoryError = s0MemoryError;
            // Only image pieces use up the count. After "s0-drop 2" the first two '$' telegrams
            // stay unanswered and the third gets 0x0F; the start and ',' telegrams are answered as
            // usual.
            if (t.type() == '$' && s0Drop > 0) {
                --s0Drop;
                drop = true;
            }
        }
        auto answer = [&sim](std::uint8_t code, std::uint8_t value) {
            const std::uint8_t data[] = {code, value};
            sim.Send(MakeCodecTelegram(kS0Answer, data));
        };
        const std::uint8_t* b = t.bytes.data();
        // 0xC0 is answered with code 1 and the memory state. 0xC1 matches none of these branches
        // and is claimed without a reply.
        if (t.type() == tt::Unit9 && t.length() >= 7 && b[6] == 0xC0)
            answer(1, memoryError ? 0x40 : 0);
        else if (t.type() == '$' && !drop)
            answer(0x0F, 0);
        else if (t.type() == ',')
            answer(1, 0);
        return true;
    }
};

// Leaves out untouched when it returns false.
bool ParseOnOff(const std::string& a, bool& out)
{
    if (a == "on" || a == "1")
        out = true;
    else if (a == "off" || a == "0")
        out = false;
    else
        return false;
    return true;
}

} // namespace

void InstallBoardDownload(CodecSimulator& sim)
{
    // Each lambda holds its own reference, so the state lives as long as the handler or a command
    // does.
    auto boards = std::make_shared<Boards>();
    sim.AddHandler([boards](CodecSimulator& s, const TelegrammTyp& t) { return boards->Handle(s, t); });
    sim.AddCommand("board-answer",
                   "board-answer on|off|start  the Codec boards answer every download telegram, none, or only "
                   "the start and the directory entries",
                   [boards](CodecSimulator&, const std::string& args) -> std::string {
                       std::lock_guard lock(boards->m);
                       if (args == "on")
                           boards->answers = CodecAnswers::All;
                       else if (args == "off")
                           boards->answers = CodecAnswers::None;
                       else if (args == "start")
                           boards->answers = CodecAnswers::StartOnly;
                       else
                           return "error: board-answer on|off|start";
                       return "board-answer " + args;
                   });
    sim.AddCommand("s0-memory", "s0-memory on|off          the S0 board answers its start with a memory error",
                   [boards](CodecSimulator&, const std::string& args) -> std::string {
                       bool on = false;
                       if (!ParseOnOff(args, on))
                           return "error: s0-memory on|off";
                       std::lock_guard lock(boards->m);
                       boards->s0MemoryError = on;
                       return std::string("s0-memory ") + (on ? "on" : "off");
                   });
    sim.AddCommand("s0-drop", "s0-drop N                 the S0 board leaves the next N image pieces unacknowledged",
                   [boards](CodecSimulator&, const std::string& args) -> std::string {
                       const auto n = ParseInt(args, 0, 1000000);
                       if (!n)
                           return "error: s0-drop N (0 ... 1000000)";
                       std::lock_guard lock(boards->m);
                       // Replaces what is left of an earlier count; 0 ends the dropping at once.
                       boards->s0Drop = static_cast<int>(*n);
                       return "s0-drop " + std::to_string(*n);
                   });
}

} // namespace velin::sim
