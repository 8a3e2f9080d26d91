#pragma once

#include "game/profile/TableStorage.h"

#include <string>

// The friend messages as rows of the cloud Requests table. The builders fill the address,
// headers and body of one request; the senders build one and drop it, since this platform has
// no network. Nothing is built while the storage host or the table's access query is unset.
namespace GameRequests
{
bool IsConfigured();

// Every message addressed to the user (or the offline user).
bool QueryInbox(std::string& address, TableStorage::Headers& headers);
// An insert of the row {From, To, Data} under a new request id.
bool Send(const std::string& from, const std::string& to, const std::string& data,
          std::string& address, TableStorage::Headers& headers, std::string& body);
bool Delete(const std::string& messageId, std::string& address, TableStorage::Headers& headers);

void FetchInbox();
void SendMessage(const std::string& from, const std::string& to, const std::string& data);
void DeleteMessage(const std::string& messageId);
} // namespace GameRequests
