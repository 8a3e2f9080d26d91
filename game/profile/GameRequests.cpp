/*
 * Builds the HTTP requests for the friend messages: a query of the user's inbox, an insert and a
 * delete. Each builder returns false and leaves its outputs untouched unless both the storage host
 * and the access query are set. FetchInbox, SendMessage and DeleteMessage give the builders local
 * outputs and ignore the result, so callers need not check the configuration first.
 */
#include "game/profile/GameRequests.h"

#include "game/profile/GameRequest.h"
#include "game/profile/OnlineConfig.h"
#include "game/profile/Players.h"

#include <cstdio>

namespace
{
const std::string& AccessQuery()
{
    return TheOnlineConfig().RequestsTableQuery;
}

// A JSON string: quotes, backslashes and control characters escaped, other bytes unchanged.
std::string JsonQuoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would wrongly count as
        // control characters below 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (byte < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        }
        else
        {
            out += c;
        }
    }
    return out + "\"";
}

std::string Member(const char* name, const std::string& value)
{
    return std::string("\"") + name + "\":" + JsonQuoted(value);
}

std::string EntityAddress(const std::string& partitionKey)
{
    return TableStorage::EntityUrl(TableStorage::RequestsTable, partitionKey, "") + "?" +
           AccessQuery();
}
} // namespace

namespace GameRequests
{

bool IsConfigured()
{
    return !TheOnlineConfig().StorageHost.empty() && !AccessQuery().empty();
}

bool QueryInbox(std::string& address, TableStorage::Headers& headers)
{
    if (!IsConfigured())
    {
        return false;
    }
    // FilterUrl narrows the rows to those whose To is the user, and $select limits the columns to
    // the four a received message needs. The access query is added last.
    address = TableStorage::TableUrl(TableStorage::RequestsTable) +
              TableStorage::FilterUrl("To", Players::UserId()) +
              "&$select=PartitionKey,From,To,Data";
    TableStorage::AppendQuery(AccessQuery(), address);
    TableStorage::SetHeaders(headers);
    return true;
}

bool Send(const std::string& from, const std::string& to, const std::string& data,
          std::string& address, TableStorage::Headers& headers, std::string& body)
{
    if (!IsConfigured())
    {
        return false;
    }
    // The new id serves as the row's partition key, for example "fb1_fb2_1700000000" for a message
    // from fb1 to fb2. Delete expects the same key as its messageId.
    address = EntityAddress(MakeRequestId(from, to));
    TableStorage::SetHeaders(headers);
    // Member escapes each value, so a quote inside one cannot end its JSON string early: a"b is
    // written as "a\"b".
    body =
        "{ " + Member("From", from) + ", " + Member("To", to) + ", " + Member("Data", data) + " }";
    return true;
}

bool Delete(const std::string& messageId, std::string& address, TableStorage::Headers& headers)
{
    if (!IsConfigured())
    {
        return false;
    }
    address = EntityAddress(messageId);
    TableStorage::SetHeaders(headers);
    // "*" matches whatever version of the row is stored, so the delete needs no entity tag from an
    // earlier read.
    headers["If-Match"] = "*";
    return true;
}

// Each request is built and dropped: no network layer sends it here.
void FetchInbox()
{
    std::string address;
    TableStorage::Headers headers;
    QueryInbox(address, headers);
}

void SendMessage(const std::string& from, const std::string& to, const std::string& data)
{
    std::string address;
    TableStorage::Headers headers;
    std::string body;
    Send(from, to, data, address, headers, body);
}

void DeleteMessage(const std::string& messageId)
{
    std::string address;
    TableStorage::Headers headers;
    Delete(messageId, address, headers);
}

} // namespace GameRequests
