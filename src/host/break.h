// The user's request to stop: Ctrl-C, or closing the window. Either reaches the program's SIGINT
// handler on the main task, as an ordinary call at a point that the program chooses, so the
// handler may do anything.
#pragma once

namespace host {

// From now on Ctrl-C waits for `check_break`. Call it before any task starts or anything is opened.
void hold_break();

// Calls the SIGINT handler if a break is waiting. Front ends call it once a field, also when they
// read no keys; the two waits that have no end of their own (`Screen::wait_key` and `request_mode`)
// call it themselves.
void check_break();

} // namespace host
