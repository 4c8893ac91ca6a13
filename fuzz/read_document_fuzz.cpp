// Any bytes through the reading path. A refused file must leave the document as it was; an
// accepted one must write out and read back to the same document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/null_hooks.h"
#include "model/document_file.h"
#include "model/json_writer.h"

using namespace kvarelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::NullHooks ui;
    EditorState s;
    const std::string empty = documentToJson(s, 0);
    importJsonText(s, ui, bytes);
    if (ui.lastStatus != "JSON je učitan.") {
        if (documentToJson(s, 0) != empty) std::abort();  // a refused file changed the document
        return 0;
    }
    const std::string written = documentToJson(s, 0);
    EditorState again;
    importJsonText(again, ui, written);
    if (ui.lastStatus != "JSON je učitan.") std::abort();  // our own file refused
    if (documentToJson(again, 0) != written) std::abort();  // not the same document
    if (again.counter != static_cast<long long>(again.nodes.size()) + 1) std::abort();
    return 0;
}
