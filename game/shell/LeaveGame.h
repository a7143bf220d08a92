#pragma once
// Every way out of the game (rate, social links, the promotion poster, the new-game icon, the
// more-games list, house ads, the developer page) goes through leaveGame. Without a guard it
// opens the link at once; the grown-ups' corner installs one that puts the parental gate first
// when a grown-up has asked for it. Main thread only.
#include <functional>

namespace game::links {

using Guard = void (*)(std::function<void()> go);

// go must not hold pointers into the screen: with a guard it may run after the screen has gone.
void leaveGame(std::function<void()> go);
void setGuard(Guard guard);

}  // namespace game::links
