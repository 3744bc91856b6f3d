// What the colour selector and the edit boxes hand their owner with a
// kCommandValueReport: the editor's kind and the new text. The record lives
// only during the send.
#pragma once

#include <string>

namespace controls {

struct ValueReport {
    int kind = 0;      // the editor's kind or mode
    std::string text;  // CP932
};

}  // namespace controls
