#pragma once

#include "tools/refine-odds/OddsFields.h"

#include <span>
#include <string>
#include <string_view>

// Every keyed field as "key<TAB>value", one block per column, the blocks
// apart by one empty line.
std::string TsvText(std::span<const TOddsColumn> Columns);

// The columns side by side under their headings, each row with its label and
// the figures set to the right; Title and Footer as lines above and below.
std::string TableText(std::string_view Title, std::span<const std::string> Headings,
                      std::span<const TOddsColumn> Columns, std::string_view Footer);

// Each column as one line, its fields side by side under their labels, the
// lines one under another; Title and Footer as lines above and below.
std::string RowTableText(std::string_view Title, std::span<const TOddsColumn> Rows,
                         std::string_view Footer);
