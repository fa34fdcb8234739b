/*
 * Defers reading a picture file until the icon is first painted or measured. lazyIcon wraps the
 * path in an engine whose drawing and size queries all go through icon(), which builds the real
 * QIcon on the first call and keeps it. Until then isNull answers from the file's presence alone.
 */
#include "settings/widgets/LazyIcon.h"

#include <QFile>
#include <QIconEngine>
#include <QPixmap>

#include <optional>
#include <utility>

namespace {

class LazyIconEngine : public QIconEngine
{
public:
    explicit LazyIconEngine(QString path) : m_path(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Dividing by the scale turns the requested size into the logical size passed along with
        // that scale, so 100×100 at scale 2 asks for 50×50 at ratio 2.
        return icon().pixmap(size / scale, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    // Whether there is a picture at all is asked by every button's size; the
    // file's presence answers it without reading it.
    bool isNull() override { return m_icon ? m_icon->isNull() : !QFile::exists(m_path); }

    QString key() const override { return QStringLiteral("LazyIconEngine"); }
    // The copy takes the path and also the loaded icon, if it has already been read.
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    const QIcon& icon()
    {
        if (!m_icon)
            m_icon = QIcon(m_path);
        return *m_icon;
    }

    QString m_path;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon lazyIcon(const QString& path)
{
    return QIcon(new LazyIconEngine(path));
}
