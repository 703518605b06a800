#pragma once

#include "engine/ui/TextRun.h"

#include <string_view>
#include <vector>

namespace Engine {

// Splits a label's text at its inline sprite tags, <sprite name=coin> (the name may also be
// quoted), for a renderer that draws the sprites inside the text. Anything that is not a
// complete sprite tag with a name stays text as it is written.
std::vector<TextRun> SplitSpriteTags(std::string_view text);

} // namespace Engine
