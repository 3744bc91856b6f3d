/*
 * Has the platform layer put back cut-off writes under a folder, then builds one CAUTION message
 * per reported file: its path, whether the earlier content is back, and the reason if not.
 */
#include "shelf/detail/interrupted_saves.h"

#include "platform/fs/fs.h"
#include "platform/text/codec.h"

namespace shelf::detail {

void restore_interrupted_saves(const std::string& folder, ShelfWindow* window) {
    for (const platform::fs::InterruptedWrite& cut : platform::fs::restore_interrupted_writes(folder)) {
        std::string text = cut.path + "\r\n" + platform::text::to_cp932("の保存が途中で止まっていました。");
        if (cut.restored)
            text += platform::text::to_cp932("保存前の内容に戻しました。");
        else
            text += platform::text::to_cp932("保存前の内容に戻せませんでした。") + "\r\n" + cut.message;
        show_message(window, text, "CAUTION");
    }
}

}  // namespace shelf::detail
