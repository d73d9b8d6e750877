#pragma once

#include <functional>

// Does `first` on a second thread while `second` runs on this one, with the outcome of doing
// them one after the other: the messages either pushes onto theMessages arrive where this
// thread's go, first's before second's; a fault that escapes `first` is raised here as it would
// have been before `second` began, second's messages dropped; a fault that escapes `second`
// is raised after first's messages. The two must share nothing they change. When no thread can
// be had, they simply run one after the other here.
void RunSideBySide(const std::function<void()>& first, const std::function<void()>& second);
