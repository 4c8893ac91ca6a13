// Very long texts in every place a document holds one: read from a file, shown on the board, in
// the lists and the rule editor, selected, typed into, answered in RUN and opened in DESIGN.
// Each step is a whole frame: the event, the work and the repaint.
// Arguments: the place (see kPlaces), the kind of text (0 one unbroken line, 1 words on many
// lines) and its size in bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <optional>

#include "inference/consultation.h"
#include "model/demo.h"
#include "model/document_file.h"
#include "model/editing.h"
#include "model/json_writer.h"
#include "model/null_hooks.h"
#include "model/open_dialogs.h"
#include "model/queries.h"
#include "model/screen_design.h"
#include "ui/build/board/board_view.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/design/design_sidebar.h"
#include "ui/run/run_view.h"
#include "ui/shell/main_window.h"
#include "window_input.h"

namespace kvarelo {
namespace {

using bench::OpenDialogs;

enum Place {
    QuestionText,
    AnswerText,
    ConclusionText,
    LinkLabel,
    ConditionValue,
    RuleName,
    DesignTitle,
    DesignSubtitle
};

// The blocks of the example that the steps use: its first question, an offered answer of it,
// and a conclusion.
constexpr const char* kQuestion = "q_edu";
constexpr const char* kAnswer = "edu_vss";
constexpr const char* kConclusion = "res_vss_lang";

std::string longText(int kind, size_t bytes) {
    std::string out;
    out.reserve(bytes + 16);
    if (kind == 0) {
        static const std::string piece = "Dugačkatekstbezrazmakačćšžđ";
        while (out.size() < bytes) out += piece;
    } else {
        static const std::string line = "reč po reč, jedan dugačak red teksta sa razmacima\n";
        while (out.size() < bytes) out += line;
    }
    return out;
}

// The example with the long text put in its place, as a file to read.
std::string documentFile(Place place, const std::string& text) {
    EditorState s;
    bench::NullHooks hooks;
    loadDemo(s, hooks);
    ensureScreenDesign(s);
    const auto node = [&s](const char* id) -> Node& { return *findNode(s, id); };
    switch (place) {
        case QuestionText:
            node(kQuestion).text = text;
            break;
        case AnswerText:
            node(kAnswer).text = text;
            break;
        case ConclusionText:
            node(kConclusion).text = text;
            break;
        case LinkLabel:
            for (FlowRule& r : s.rules)
                if (r.from == kAnswer) r.label = text;
            break;
        case ConditionValue:
            s.decisionRules.front().conditions.front().value = text;
            break;
        case RuleName:
            s.decisionRules.front().name = text;
            break;
        case DesignTitle:
            s.screenDesign[kQuestion].title = text;
            break;
        case DesignSubtitle:
            s.screenDesign[kQuestion].subtitle = text;
            break;
    }
    const std::string path = QDir::temp().filePath("kvarelo-long-text.json").toStdString();
    writeFileAtomically(path, documentToJson(s, 0));
    return path;
}

struct Window {
    OpenDialogs dialogs;
    MainWindow window;
    Window() {
        window.setDialogs(&dialogs);
        window.resize(1500, 900);
        window.show();
        window.startUp();
        QApplication::processEvents();
    }
    void frame() {
        QApplication::processEvents();
        QPixmap shot = window.grab();
        benchmark::DoNotOptimize(shot);
    }
    // Reads the document through "Uvezi JSON" and draws BUILD.
    void read() {
        window.setMode(Mode::Build);
        importJsonFile(window.state(), window, dialogs);
        frame();
    }
    // The block that shows the text, or that leads to where it shows.
    static const char* blockOf(Place place) {
        switch (place) {
            case AnswerText:
            case LinkLabel:
                return kAnswer;
            case ConclusionText:
                return kConclusion;
            default:
                return kQuestion;
        }
    }
};

Window& window() {
    static Window* w = new Window;
    return *w;
}

// Reads the file with the example, so that the next step starts from a short document.
void readShort(Window& w) {
    static const std::string path = [] {
        EditorState s;
        bench::NullHooks hooks;
        loadDemo(s, hooks);
        const std::string p = QDir::temp().filePath("kvarelo-short.json").toStdString();
        writeFileAtomically(p, documentToJson(s, 0));
        return p;
    }();
    w.dialogs.path = path;
    w.read();
}

void prepare(benchmark::State& st, Window& w) {
    const auto place = Place(st.range(0));
    w.dialogs.path = documentFile(place, longText(int(st.range(1)), size_t(st.range(2))));
}

void BM_LongText_ReadAndFirstFrame(benchmark::State& st) {
    Window& w = window();
    prepare(st, w);
    for (auto _ : st) {
        st.PauseTiming();
        const std::string path = w.dialogs.path;
        readShort(w);
        w.dialogs.path = path;
        st.ResumeTiming();
        w.read();
    }
}

void BM_LongText_SelectBlock(benchmark::State& st) {
    Window& w = window();
    prepare(st, w);
    w.read();
    const std::string id = Window::blockOf(Place(st.range(0)));
    for (auto _ : st) {
        st.PauseTiming();
        selectNode(w.window.state(), w.window, "q_lang");
        w.frame();
        st.ResumeTiming();
        selectNode(w.window.state(), w.window, id);
        w.frame();
    }
}

void BM_LongText_TypeIntoBlockText(benchmark::State& st) {
    Window& w = window();
    prepare(st, w);
    w.read();
    selectNode(w.window.state(), w.window, Window::blockOf(Place(st.range(0))));
    w.frame();
    auto* area = bench::child<BlockEditorPanel>(w.window).findChild<QPlainTextEdit*>();
    area->setFocus();
    area->moveCursor(QTextCursor::Start);
    for (auto _ : st) {
        bench::key(area, Qt::Key_X, QStringLiteral("x"));
        w.frame();
    }
}

void BM_LongText_RulesTab(benchmark::State& st) {
    Window& w = window();
    prepare(st, w);
    w.read();
    for (auto _ : st) {
        w.window.setRulesTab(RulesTab::Decision);
        w.frame();
        w.window.setRulesTab(RulesTab::Flow);
        w.frame();
    }
}

void BM_LongText_RunAndAnswer(benchmark::State& st) {
    Window& w = window();
    prepare(st, w);
    w.read();
    ConsultationView& run = w.window.runView();
    for (auto _ : st) {
        w.window.setMode(Mode::Run);
        QComboBox* starts = run.startQuestions();
        starts->setCurrentIndex(starts->findData(QString::fromLatin1(kQuestion)));
        startRun(w.window.state(), run);
        w.frame();
        chooseAnswer(w.window.state(), run, kQuestion, kAnswer);
        w.frame();
        // "Da" to the language question: the first conclusion rule holds, and its conclusion
        // shows with the rule's name.
        chooseAnswer(w.window.state(), run, "q_lang", "lang_yes");
        w.frame();
        w.window.setMode(Mode::Build);
    }
}

void BM_LongText_OpenDesign(benchmark::State& st) {
    Window& w = window();
    prepare(st, w);
    w.read();
    const QString id =
        QString::fromLatin1(Place(st.range(0)) == ConclusionText ? kConclusion : kQuestion);
    for (auto _ : st) {
        emit w.window.board().openDesignRequested(id);
        w.frame();
        w.window.setMode(Mode::Build);
    }
}

void BM_LongText_TypeIntoDesignTitle(benchmark::State& st) {
    Window& w = window();
    prepare(st, w);
    w.read();
    emit w.window.board().openDesignRequested(QString::fromLatin1(kQuestion));
    w.frame();
    DesignSidebar& sidebar = bench::child<DesignSidebar>(w.window);
    QPlainTextEdit* area =
        Place(st.range(0)) == DesignSubtitle ? sidebar.subtitleArea() : sidebar.titleArea();
    area->setFocus();
    area->moveCursor(QTextCursor::Start);
    for (auto _ : st) {
        bench::key(area, Qt::Key_X, QStringLiteral("x"));
        w.frame();
    }
    w.window.setMode(Mode::Build);
}

// 10 MiB; KVARELO_LONG_TEXT_BYTES sets another size, to see how a step grows with the text.
const int64_t kSize = [] {
    const int64_t bytes = qEnvironmentVariableIntValue("KVARELO_LONG_TEXT_BYTES");
    return bytes > 0 ? bytes : int64_t(10) << 20;
}();

void everyPlace(benchmark::internal::Benchmark* b) {
    for (int place = QuestionText; place <= DesignSubtitle; ++place)
        for (int kind : {0, 1}) b->Args({place, kind, kSize});
    b->Unit(benchmark::kMillisecond)->Iterations(3);
}
void blockTexts(benchmark::internal::Benchmark* b) {
    for (int place : {QuestionText, AnswerText, ConclusionText})
        for (int kind : {0, 1}) b->Args({place, kind, kSize});
    b->Unit(benchmark::kMillisecond)->Iterations(3);
}
void designTexts(benchmark::internal::Benchmark* b) {
    for (int place : {DesignTitle, DesignSubtitle})
        for (int kind : {0, 1}) b->Args({place, kind, kSize});
    b->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_LongText_ReadAndFirstFrame)->Apply(everyPlace);
BENCHMARK(BM_LongText_SelectBlock)->Apply(everyPlace);
BENCHMARK(BM_LongText_TypeIntoBlockText)->Apply(blockTexts);
BENCHMARK(BM_LongText_RulesTab)->Apply(everyPlace);
BENCHMARK(BM_LongText_RunAndAnswer)->Apply(everyPlace);
BENCHMARK(BM_LongText_OpenDesign)->Apply(everyPlace);
BENCHMARK(BM_LongText_TypeIntoDesignTitle)->Apply(designTexts);

}  // namespace
}  // namespace kvarelo
