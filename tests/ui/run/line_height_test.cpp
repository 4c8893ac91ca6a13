// Line heights of the screen texts, in RUN and in the DESIGN preview: every line of a text that
// wraps or breaks is as tall as its line height says, not only the text block as a whole.
#include <QHash>
#include <QImage>
#include <functional>
#include <vector>

#include "run_window.h"
#include "ui/design/design_view.h"

namespace kvarelo::testing {
namespace {

// "Abc Abc …": every line of it starts with the same letters, so that its lines' ink starts at
// the same height within each line.
QString words(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QStringLiteral("Abc");
    return out.join(QLatin1Char(' '));
}

// The rows where lines of ink start in a picture of a text: a row with ink after one withou
// Ink is what differs clearly from the picture's most common colour, its background.
std::vector<int> inkLineTops(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), background = it.key();
    const auto inked = [&](int y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (std::abs(qRed(c) - qRed(background)) + std::abs(qGreen(c) - qGreen(background)) +
                    std::abs(qBlue(c) - qBlue(background)) >
                120)
                return true;
        }
        return false;
    };
    std::vector<int> tops;
    bool before = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool now = inked(y);
        if (now && !before) tops.push_back(y);
        before = now;
    }
    return tops;
}

class LineHeights : public RunWindow {
protected:
    // The screen text in this role on the card's conten
    static ScreenText* textIn(QWidget* content, const char* role) {
        if (!content) return nullptr;
        for (auto* t : content->findChildren<ScreenText*>())
            if (t->property(kScreenTextRole).toString() == QLatin1String(role)) return t;
        return nullptr;
    }
    ScreenText* runText(const char* role) const { return textIn(content(), role); }
    ScreenText* previewText(const char* role) const {
        return textIn(window->findChild<DesignView*>()->card().content(), role);
    }
    void openInDesign(const std::string& id) {
        state().selectedDesignNodeId = id;
        state().designDraft.reset();
        click(QStringLiteral("DESIGN"));
    }
    void startRun() {
        click(QStringLiteral("RUN"));
        start();
    }
};

TEST_F(LineHeights, EveryLineOfAScreenTextIsAsTallAsItsLineHeight) {
    ScreenDesign& q1 = state().screenDesign.at("q1");
    q1.title = words(60).toStdString();
    q1.subtitle = "Abc\nAbc Abc\nAbc";
    q1.questionSize = 20;
    ScreenDesign& c3 = state().screenDesign.at("c3");
    c3.title = words(60).toStdString();
    c3.questionSize = 20;
    ScreenDesign& c1 = state().screenDesign.at("c1");
    c1.title = words(60).toStdString();
    c1.subtitle = "Abc\nAbc\nAbc";
    c1.questionSize = 24;
    // An offered answer that leads nowhere: its dead-end card says so in the plain result box.
    Node endless;
    endless.id = "a3";
    endless.type = "answer";
    endless.inputType = "option";
    endless.parentQuestionId = "q1";
    endless.text = words(60).toStdString();
    state().nodes.push_back(endless);
    window->render();

    const struct {
        const char* name;
        std::function<ScreenText*()> show;
        double pitch;  // font size × line height
    } cases[] = {
        {"title in RUN",
         [this] {
             startRun();
             return runText("title");
         },
         20 * 1.35},
        {"subtitle in RUN",
         [this] {
             startRun();
             return runText("subtitle");
         },
         13 * 1.5},
        {"result box of a conclusion in RUN",
         [this] {
             startRun();
             press(QStringLiteral("2 ili više"));
             return runText("conclusion");
         },
         20 * 1.4},
        {"plain result box in RUN",
         [this] {
             startRun();
             press(QString::fromStdString(state().nodes.back().text));
             return runText("result");
         },
         18 * 1.4},
        {"title in the preview",
         [this] {
             openInDesign("q1");
             return previewText("title");
         },
         20 * 1.3},
        {"subtitle in the preview",
         [this] {
             openInDesign("q1");
             return previewText("subtitle");
         },
         13 * 1.5},
        {"result box in the preview",
         [this] {
             openInDesign("c1");
             return previewText("conclusion");
         },
         24 * 1.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenText* text = c.show();
        ASSERT_NE(text, nullptr);
        QTest::qWait(20);
        const std::vector<int> tops = inkLineTops(text->grab().toImage());
        ASSERT_GE(tops.size(), 3u);
        for (size_t k = 1; k < tops.size(); ++k)
            EXPECT_NEAR(tops[k] - tops[0], k * c.pitch, 1.0) << "line " << k + 1;
        EXPECT_NEAR(text->height(), tops.size() * c.pitch, 1.0);
    }
}

}  // namespace
}  // namespace kvarelo::testing
