#pragma once
// The customers who buy meat: one picture per row of each area's customer table,
// "Image/customer/{area}/{name}" with the row's `name` key ("customer_oldturtle"), drawn as what
// the name says. The body shape follows the kind of creature, so no two kinds share a silhouette.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Catalog.h"

namespace cg {

// Body shapes, one silhouette each.
enum class CustomerBody { Bird, Mammal, Seal, Turtle, Crab, Lobster, Shrimp, Dragon, Person, Mermaid, Ghost, Whale, Kraken };

struct CustomerLook {
    std::string word;  // the word of the name that chose it
    CustomerBody body = CustomerBody::Mammal;
};

// What a customer's name key says it is: the first creature word found in it ("customer_
// lobstergeneral" is a lobster); names without one get a round mammal.
CustomerLook CustomerLookOf(std::string_view name);

// The `name` cells of a customer table (CRLF rows, a header naming "name", else cell 3).
std::vector<std::string> ParseCustomerNames(std::string_view text);

// Pictures for the customer tables under `tables` ({area}/CustomerConfig.csv or .txt); an area
// without a table gets the names the game ships with, and the run says so in `notes`.
void AddCustomerPictures(Catalog& catalog, const std::filesystem::path& tables, std::vector<std::string>& notes);

}  // namespace cg
