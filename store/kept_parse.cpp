#include "store/kept_parse.h"

#include "platform/fs/file_identity.h"

namespace store {

void KeptParse::keep(std::unique_ptr<CHoldini> store) {
    if (store && !store->stands_for_file()) store.reset();
    // A kept store never writes as it closes: what it would write is the
    // file as it was. take() gives it back its reading's changed mark.
    if (store) {
        store->set_changed(false);
        store->compact();
    }
    m_store = std::move(store);
}

std::unique_ptr<CHoldini> KeptParse::take(std::string_view path) {
    std::unique_ptr<CHoldini> store = std::move(m_store);
    if (!store || store->path() != path || !store->stands_for_file() || !store->same_identity()) return nullptr;
    store->restart();
    return store;
}

}  // namespace store
