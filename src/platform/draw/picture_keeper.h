// SPDX-License-Identifier: GPL-3.0-or-later
// Which pictures the renderers hold, screen by screen. A screen's pictures start decoding when
// its view is built and are uploaded before its transition draws; once a change has settled,
// what no live view shows is given back, except the pictures kept for good and those of the
// screen the current one leads back to.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/draw/screen_metrics.h"
#include "platform/stage/scene_manager.h"

namespace numbolo {

class Renderer;

class PictureKeeper {
  public:
    explicit PictureKeeper(SceneManager& scenes) : scenes_(scenes) {}

    void keepForGood(const std::string& path) { forGood_.insert(path); }
    const std::set<std::string>& keptForGood() const { return forGood_; }
    // While `screen` is on show, the pictures `other` showed when it was last alive stay, ready
    // for the way back to it.
    void keepWhileOn(const std::string& screen, const std::string& other) {
        leadsBackTo_[screen].insert(other);
    }
    // Has a renderer follow the screens; null while there is none. `metrics`: what it draws at.
    void follow(std::function<Renderer*()> renderer, std::function<ScreenMetrics()> metrics);

  private:
    std::vector<std::string> keptNow() const;
    void remember(const std::map<std::string, const Node*>& views);

    SceneManager& scenes_;
    std::set<std::string> forGood_;
    std::map<std::string, std::set<std::string>> leadsBackTo_;
    std::map<std::string, std::set<std::string>> seen_;  // each screen's pictures, last seen
};

}  // namespace numbolo
