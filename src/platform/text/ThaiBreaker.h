// ThaiBreaker: where a Thai line may break, from libthai's dictionary (Thai has no spaces between words).
#pragma once

#include <string_view>
#include <vector>

namespace ThaiBreaker {

// Offsets into `text` (code points) before which a line may break; empty when libthai has no
// dictionary here (logged once), so the caller falls back to breaking between clusters.
std::vector<int> Breaks(std::u32string_view text);

} // namespace ThaiBreaker
