// The one message-box helper of the game. A real session shows SDL's box; when no display
// can show it, or when STARWAKE_MESSAGEBOX=stderr, the caption and text go to stderr
// (a box would block a headless run). Tests install a sink to record what was shown.
#pragma once

#include <functional>
#include <string>

namespace MessageBox {

using Sink = std::function<void(const std::string& text, const std::string& caption)>;

// Shows text with caption (an empty caption is allowed) and returns when dismissed.
void Show(const std::string& text, const std::string& caption);

// Replaces where boxes go; an empty sink restores the default. Returns the previous sink.
Sink SetSink(Sink sink);

}  // namespace MessageBox
