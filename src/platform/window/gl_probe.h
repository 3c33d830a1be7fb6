// SPDX-License-Identifier: GPL-3.0-or-later
// Which OpenGL the display offers, asked in a short-lived child process. A rasteriser on the
// CPU (llvmpipe) keeps its code generator in memory for the life of the process that loads
// it: tens of MiB that the game would carry for nothing, as it then draws on the software path.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/storage/file_descriptor.h"

namespace numbolo {

class GlRendererProbe {
  public:
    // Starts the child, which opens a display connection of its own; call it before SDL's video
    // starts in this process. A probe that could not start answers nothing.
    static GlRendererProbe start();

    GlRendererProbe() = default;
    GlRendererProbe(GlRendererProbe&& other) noexcept;
    GlRendererProbe& operator=(GlRendererProbe&& other) noexcept;
    ~GlRendererProbe();

    // GL_RENDERER of the display's OpenGL; nothing when the child could not tell within the
    // time (no OpenGL, no display, a hang). Asked again, it gives the same answer at once.
    std::optional<std::string> answer(int timeoutMs = 3000);

  private:
    void finish();

    pid_t child_ = -1;
    FileDescriptor pipe_;  // the child's answer comes through it
    std::optional<std::string> answer_;
};

}  // namespace numbolo
