#include "host/window_picture_warming.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>
#include <cstdint>

#include "host/memory_pages.h"

namespace kvarelo::host {

WindowPictureWarming::WindowPictureWarming(QWidget& window) {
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
    thread_ = std::thread(providePages, from, end, std::cref(stopping_));
}

WindowPictureWarming::~WindowPictureWarming() { stop(); }

void WindowPictureWarming::stop() {
    stopping_.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
}

}  // namespace kvarelo::host
