// The keys of the units of a checked file, read from the file itself: the
// report names only the units that have problems, while a test view needs a
// name for every unit that stays the same whether the unit fails or passes.
// A light reading that needs no parser: it follows the markup only as far as
// it must to find the children of the root and their attributes.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace kavelo_report {

// For each child element of the root, in order, what follows the unit's
// element and ordinal in its label: ` [Code="A-1"]` for an article,
// ` [TTX|Window|Nordfer|TT 1]` for a set, ` <Other>` for any other element.
// Each value is shown as the checker shows it (at most 60 characters,
// escapes for tabs, line breaks and double quotes). Nothing when the file is
// not UTF-8 or its markup cannot be followed to its end.
std::optional<std::vector<std::string>> ReadUnitKeys(std::istream& file, bool sets);

}  // namespace kavelo_report
