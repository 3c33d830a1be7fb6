// The pieces of the equation rows that the exercises share: the answer box, the empty
// frames around hidden numbers, black texts, and the panel that sits on the level's display.
#pragma once

#include <string>

#include "platform/display.h"

namespace numbolo {

struct LevelRecord;

// The orange answer box that marks the number the child is asked for.
NodePtr makeAnswerBox(const NodePtr& parent, float x, float y, float w, float h);
// A black, see-through frame around a place where a number appears later.
NodePtr makeNumberFrame(const NodePtr& parent, float x, float y, float w, float h);
// A black text of the equation row.
NodePtr makeBlackText(const NodePtr& parent, const std::string& text, float x, float y,
                      const std::string& font, float size);
// Centres the "display" of the "calculation" layer on x and lowers it by 25.
void centreDisplay(LevelRecord& level, float x);
// A hidden group "equationPanel" in the "calculation" layer at the display's place; none when
// the level has no such layer.
NodePtr makePanelAtDisplay(LevelRecord& level);

}  // namespace numbolo
