// A Qt plugin for the window test only: the application, loaded with it
// (QT_QPA_GENERIC_PLUGINS=orvaccessiblenames), shows each named widget's
// objectName as its accessible description, so the test's driver finds
// widgets by name on the accessibility bus. This Qt's bridge offers no
// accessible identifier of its own; the application is not changed by it.

#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWidget>

namespace {

class NameExposer : public QObject
{
public:
    NameExposer() = default;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Polish || type == QEvent::Show) {
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                const QString name = widget->objectName();
                if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
                    widget->accessibleDescription() != name)
                    widget->setAccessibleDescription(name);
            }
        }
        return false;
    }
};

} // namespace

class AccessibleNamesPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "AccessibleNamesPlugin.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QLatin1String("orvaccessiblenames"), Qt::CaseInsensitive) != 0 || !qApp)
            return nullptr;
        // Unparented: the application deletes the plugins' objects itself, last.
        auto* exposer = new NameExposer;
        qApp->installEventFilter(exposer);
        return exposer;
    }
};

#include "AccessibleNamesPlugin.moc"
