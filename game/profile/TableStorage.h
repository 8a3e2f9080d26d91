#pragma once

#include <map>
#include <string>
#include <string_view>

// Addresses and headers of the cloud table service's REST interface. The service is reached
// at the configured storage host; the builders only make texts.
namespace TableStorage
{
using Headers = std::map<std::string, std::string>;

// The only table in use.
inline constexpr const char* RequestsTable = "QSRequests";
// OData "eq", already URL-encoded.
inline constexpr const char* EqualOperator = "%20eq%20";

// An OData string literal in single quotes: quotes inside are doubled, then the whole value is
// percent-encoded, so a value can neither end the literal nor add to the address.
std::string Literal(std::string_view value);

// "https://" + storage host + "/" + table.
std::string TableUrl(const std::string& table);
std::string EntityUrl(const std::string& table, std::string_view partitionKey,
                      std::string_view rowKey);
// Appended to a table address.
std::string FilterUrl(const std::string& property, std::string_view value);
// "?" + query, or "&" + query when the address already has a query.
void AppendQuery(const std::string& query, std::string& address);
// The four standard headers, replacing values already present.
void SetHeaders(Headers& headers);
} // namespace TableStorage
