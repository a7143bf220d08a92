#pragma once
// Keys the engine passes on to key listeners. The front-ends map the platform back key, Escape and
// Backspace to Back; keys without a meaning for the game arrive as Unknown or not at all.
namespace engine {

enum class KeyCode { Unknown, Back, Menu, Enter, Space, Left, Right, Up, Down };

// "back", "menu", ...: for the event log and scripts.
const char* keyCodeName(KeyCode key);

}  // namespace engine
