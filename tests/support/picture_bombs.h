// Small picture files that declare a huge size: complete and valid, so a
// codec that is let at them decodes them whole.
#pragma once

#include <string>

namespace testing_support {

// A black greyscale PNG of width x height (16000 x 16000 takes 1.6 MB),
// deflated here without any library.
std::string png_declaring(int width, int height);

}  // namespace testing_support
