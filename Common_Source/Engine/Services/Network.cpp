/*
 * Answers for a network that is absent: a check shows the warning from the string table and yields
 * false, and requests are dropped.
 */
#include "Engine/Services/Network.h"

#include "Engine/Platform/MessageBox.h"
#include "Engine/Strings/StringTable.h"

namespace Engine::Network
{

bool CheckAvailable()
{
    ShowWarningMessageBox(StringTable::Get("nonetwork_title"),
                          StringTable::Get("nonetwork_message"));
    return false;
}

void SendRequest(const std::string&, const std::string&, const std::string&)
{
}

} // namespace Engine::Network
