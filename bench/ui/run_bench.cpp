// The consultation screen, headless: drawing a screen whose design holds a large image once the
// picture is known, and what its first decoding costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QRandomGenerator>
#include <cmath>

#include "inference/consultation.h"
#include "model/null_hooks.h"
#include "model/screen_design.h"
#include "ui/looks/screen_image.h"
#include "ui/looks/screen_look.h"
#include "ui/run/run_view.h"

namespace kvarelo {
namespace {

// A PNG of noise, which does not compress: its data URL is about as large as asked.
std::string noiseDataUrl(size_t bytes) {
    const int side = int(std::sqrt(double(bytes) / 3));
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) row[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

// A question with four offered answers, answered once, whose design holds the image.
EditorState questionnaire(const std::string& image) {
    EditorState s;
    auto add = [&s](std::string id, std::string type, std::string text, std::string parent) {
        Node n;
        n.id = std::move(id);
        n.type = std::move(type);
        n.text = std::move(text);
        n.inputType = "single";
        if (!parent.empty()) n.parentQuestionId = std::move(parent);
        s.nodes.push_back(std::move(n));
    };
    add("q0", "question", "Prethodno pitanje", "");
    add("a0", "answer", "Dalje", "q0");
    add("q1", "question", "Koliko godina iskustva imaš u razvoju softvera?", "");
    for (int i = 1; i <= 4; ++i)
        add("a" + std::to_string(i), "answer", "Odgovor " + std::to_string(i), "q1");
    FlowRule link;
    link.id = "l0";
    link.from = "a0";
    link.to = "q1";
    link.label = "Nastavi";
    s.rules.push_back(link);
    ensureScreenDesign(s);
    ScreenDesign& d = s.screenDesign["q1"];
    d.imageData = image;
    d.subtitle = "Izaberi odgovor koji najbolje opisuje tvoje iskustvo.";
    d.answerLayout = "grid";
    return s;
}

// A shown consultation view at the question whose design holds the image, after the image's
// first decoding (on the worker), which is not part of drawing a screen.
struct ImageScreen {
    explicit ImageScreen(size_t imageKiB)
        : image(imageKiB ? noiseDataUrl(imageKiB * 1024) : ""),
          s(questionnaire(image)),
          view(s, hooks) {
        view.resize(1190, 900);
        view.show();
        view.renderStartQuestions();
        startRun(s, view);
        chooseAnswer(s, view, "q0", "a0");
        ScreenImages::shared().waitForPending(-1);
        QApplication::processEvents();
    }

    std::string image;
    EditorState s;
    bench::NullHooks hooks;
    ConsultationView view;
};

// The question screen built, laid out and painted anew, and the screen it replaces deleted.
void BM_DrawQuestionWithLargeImage(benchmark::State& st) {
    ImageScreen screen(size_t(st.range(0)));
    for (auto _ : st) {
        renderRunNode(screen.s, screen.view);
        QPixmap frame = screen.view.grab();
        benchmark::DoNotOptimize(frame);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    st.counters["imageBytes"] = double(screen.image.size());
}
// 0: the same screen without an image, for comparison.
BENCHMARK(BM_DrawQuestionWithLargeImage)
    ->Arg(0)
    ->Arg(2048)
    ->Arg(5120)
    ->Unit(benchmark::kMillisecond);

// The same without painting: building the card's widgets and laying them out.
void BM_BuildQuestionWithLargeImage(benchmark::State& st) {
    ImageScreen screen(size_t(st.range(0)));
    for (auto _ : st) {
        renderRunNode(screen.s, screen.view);
        screen.view.card()->layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_BuildQuestionWithLargeImage)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_FirstDecode(benchmark::State& st) {
    const std::string image = noiseDataUrl(size_t(st.range(0)) * 1024);
    for (auto _ : st) {
        ScreenPicture p = decodeScreenPicture(QByteArrayView(image), QSize(720, 250));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_FirstDecode)->Arg(2048)->Unit(benchmark::kMillisecond);

// Finding a known picture again: the fingerprint of its text.
void BM_FindKnownPicture(benchmark::State& st) {
    const std::string image = noiseDataUrl(size_t(st.range(0)) * 1024);
    ScreenImages cache;
    cache.setImmediateLimit(qsizetype(image.size()));
    cache.find(image);
    for (auto _ : st) benchmark::DoNotOptimize(cache.find(image));
}
BENCHMARK(BM_FindKnownPicture)->Arg(2048)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvarelo
