#pragma once

#include <string>

namespace Engine
{

// The network as this desktop platform offers it: never available, nothing sent.
namespace Network
{

// Tells the player that there is no network and answers false. Every action that needs the
// network asks first and stops on false.
bool CheckAvailable();
// Sends nothing on this platform; no answer arrives.
void SendRequest(const std::string& url, const std::string& body, const std::string& tag);

} // namespace Network

} // namespace Engine
