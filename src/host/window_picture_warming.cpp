#include "host/window_picture_warming.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <cstdint>

#include "host/memory_pages.h"

namespace kvarelo::host {

namespace {

// Platforms whose window picture may be looked at before the first paint.
bool pictureHeldBetweenFrames() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

}  // namespace

WindowPictureWarming::WindowPictureWarming(QWidget& window) {
    if (!pictureHeldBetweenFrames()) return;
    QBackingStore* store = window.backingStore();
    if (!store) return;
    // The first paint finds the picture at the window's size and keeps it.
    if (store->size() != window.size()) store->resize(window.size());
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(device);
    if (image->isNull()) return;
    const auto from = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t end = from + std::uintptr_t(image->sizeInBytes());
    thread_.emplace([this, from, end] { providePages(from, end, stopping_); });
}

WindowPictureWarming::~WindowPictureWarming() { stop(); }

void WindowPictureWarming::stop() {
    stopping_.store(true, std::memory_order_relaxed);
    if (thread_) thread_->wait();
}

}  // namespace kvarelo::host
