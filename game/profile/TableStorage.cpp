/*
 * Builds the addresses and headers for table requests as plain text. Keys and filter values pass
 * through Literal, while table, property and query texts are inserted as given and must already
 * fit a URL.
 */
#include "game/profile/TableStorage.h"

#include "Engine/Core/StringUtils.h"
#include "game/profile/OnlineConfig.h"

namespace TableStorage
{

std::string Literal(std::string_view value)
{
    std::string doubled(value);
    // Quotes are doubled before encoding, while they can still be found as characters: a'b becomes
    // a''b.
    Engine::ReplaceAll(doubled, "'", "''");
    return "'" + Engine::UrlEncode(doubled) + "'";
}

std::string TableUrl(const std::string& table)
{
    return "https://" + TheOnlineConfig().StorageHost + "/" + table;
}

std::string EntityUrl(const std::string& table, std::string_view partitionKey,
                      std::string_view rowKey)
{
    return TableUrl(table) + "(PartitionKey=" + Literal(partitionKey) +
           ",RowKey=" + Literal(rowKey) + ")";
}

std::string FilterUrl(const std::string& property, std::string_view value)
{
    return "()?$filter=" + property + EqualOperator + Literal(value);
}

void AppendQuery(const std::string& query, std::string& address)
{
    // An address that ends in a FilterUrl already holds "?", so the next query is joined with "&".
    address += address.find('?') == std::string::npos ? "?" : "&";
    address += query;
}

void SetHeaders(Headers& headers)
{
    headers["x-ms-version"] = "2015-12-11";
    headers["Accept"] = "application/json;odata=nometadata";
    headers["Accept-Charset"] = "UTF-8";
    headers["Content-Type"] = "application/json";
}

} // namespace TableStorage
