// The screen-mode requester: a column of buttons, one for each mode and one to cancel. It draws
// itself, since a desktop need not have a toolkit or even a font to draw a dialog with.
#pragma once

#include "host/backend.h"

namespace host {

class ModeDialog {
public:
    explicit ModeDialog(std::span<const ScreenMode> choices);

    // The size and format of its picture.
    ScreenMode size() const;
    BankView draw();

    // The cursor keys select a button, Return pushes it, and Esc cancels.
    void press(Key key);

    // In the picture's coordinates.
    void point_at(int x, int y);
    void click(int x, int y);

    void cancel() { finished_ = true; }

    bool finished() const { return finished_; }
    std::optional<ScreenMode> answer() const { return answer_; }

private:
    int button_count() const { return static_cast<int>(choices_.size()) + 1; }
    bool is_cancel(int button) const { return button == button_count() - 1; }
    std::optional<int> button_at(int x, int y) const;
    void push_selected();

    std::vector<ScreenMode> choices_;
    std::vector<u8> pixels_;
    int selected_ = 0;
    bool finished_ = false;
    std::optional<ScreenMode> answer_;
};

} // namespace host
