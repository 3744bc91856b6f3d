// The window-to-window transfer: items released over another program window
// arrive there as bookends at the drop point (a folder as a jump bookend to
// it), and the window they came from keeps them.
//
// Message 25067 between the two windows, first parameter the step:
//   1  sender -> receiver: take items? The answer is the step the receiver
//      sends back: 2 when it takes them (it was not transferring itself;
//      its selection is cleared), 0 when not.
//   2  delivered by the sender to itself on that answer: state -1 -> 1.
//   3  sender -> receiver, once per item: second = the drop point in screen
//      pixels (pack_point), the payload one record line. Answer 1 when the
//      item was added.
//   4  sender -> receiver at the end: the receiver settles its shelf.
// The messages travel over the peer link (platform/win/peer_link.h), which
// only connects processes of the same user.
//
// The window handlers are CHoldWind::offer_to_other_window and
// CHoldWind::on_transfer (ui/window_transfer.cpp); what they share without
// a window is here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace shelf {
class CHoldBind;
class CHoldTana;
}  // namespace shelf

namespace ui::transfer {

// The answer to step 1 from a window that takes the items.
inline constexpr platform::win::Result kTaken = 2;
// How long the sender waits for the answer to step 1: a window that does
// not answer by then is no program window to give items to.
inline constexpr double kAnswerSeconds = 1.0;
// How long it waits for each later answer (the receiver adds and settles).
inline constexpr double kStepSeconds = 5.0;

// The record lines of the selected items in array order, as they travel:
// the parent bookend stays home, a folder goes as a jump bookend to it,
// links are absolute and a picture is named by its resolved path.
std::vector<std::string> export_lines(shelf::CHoldTana& tana);

// A line as it arrived, read into `out` (a cleared record of the receiving
// shelf): false for anything but one non-empty line that parses.
bool read_arrived_line(std::string_view line, shelf::CHoldTana& tana, shelf::CHoldBind& out);

}  // namespace ui::transfer
