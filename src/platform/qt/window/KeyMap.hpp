#pragma once
// Qt keys to the key codes the stage hands to the app.
#include <QString>

#include <optional>
#include <string>

// The stage key code of a Qt key, or nothing when the key must not reach the app.
std::optional<int> stageKeyCode(int qtKey);

// The text a key press types: printable characters only (no control codes such as the
// ones Return, Backspace, Tab or Escape carry).
std::string typedText(const QString& text);
