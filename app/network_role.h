#pragma once
// How this instance reaches the codec: its own serial port, its own port shared as a server,
// or through another instance's server as a client. Decided once, from the settings.

namespace velin {

enum class NetworkRole { Local, Server, Client };

} // namespace velin
