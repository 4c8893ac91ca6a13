// A fuzzed document walked by a fuzzed sequence of answers, typed texts, Back and restarts.
// The input is the document's text, a zero byte, then the actions.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/null_hooks.h"
#include "inference/consultation.h"
#include "model/document_file.h"
#include "model/queries.h"

using namespace kvarelo;

namespace {

// The history and the answers always go together.
void checkRun(const EditorState& s) {
    if (s.run.history.size() != s.run.answers.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(begin, 0, size);
    const size_t docSize = zero ? static_cast<size_t>(static_cast<const char*>(zero) - begin) : size;
    std::string_view actions(begin + docSize, size - docSize);
    if (!actions.empty()) actions.remove_prefix(1);

    EditorState s;
    fuzz::NullHooks ui;
    importJsonText(s, ui, std::string_view(begin, docSize));
    fuzz::NullRunView view;
    const auto roots = rootQuestions(s);
    if (!roots.empty()) view.startId = roots.front()->id;
    startRun(s, view);

    for (size_t i = 0; i < actions.size(); ++i) {
        const unsigned char op = static_cast<unsigned char>(actions[i]);
        const std::string current = s.run.currentNodeId.value_or("");
        switch (op % 5) {
            case 0: {  // click the k-th offered answer of the block on screen
                const auto answers = offeredAnswers(s, current);
                if (!answers.empty()) chooseAnswer(s, view, current, answers[(op / 5) % answers.size()]->id);
                break;
            }
            case 1: {  // type the next few bytes as an answer
                const size_t length = std::min<size_t>((op / 5) % 8, actions.size() - i - 1);
                submitFreeAnswer(s, view, current, actions.substr(i + 1, length));
                i += length;
                break;
            }
            case 2: runBack(s, view); break;
            case 3: restartRun(s, view); break;
            default: {  // pick another start question, or none
                const auto now = rootQuestions(s);
                view.startId = now.empty() || op / 5 % 4 == 0 ? "" : now[(op / 5) % now.size()]->id;
                break;
            }
        }
        checkRun(s);
    }
    return 0;
}
