/*
 * Maps the toolkit-independent box request onto a modal, parentless QMessageBox, and maps the
 * button pressed back onto an answer. Callers thus see only the MessageBoxes interface.
 */
#include "settings/dialogs/QtMessageBoxes.h"

#include <QMessageBox>

namespace {

// None, and any value outside the enum, give a box without an icon.
QMessageBox::Icon boxIcon(MessageBoxRequest::Icon icon)
{
    switch (icon) {
    case MessageBoxRequest::Icon::Information:
        return QMessageBox::Information;
    case MessageBoxRequest::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBoxRequest::Icon::Critical:
        return QMessageBox::Critical;
    case MessageBoxRequest::Icon::Question:
        return QMessageBox::Question;
    case MessageBoxRequest::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ok, and any value outside the enum, give a single OK button.
QMessageBox::StandardButtons boxButtons(MessageBoxRequest::Buttons buttons)
{
    switch (buttons) {
    case MessageBoxRequest::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxRequest::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxRequest::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

MessageBoxAnswer QtMessageBoxes::show(const MessageBoxRequest& request)
{
    QMessageBox box(boxIcon(request.icon), request.title, request.text, boxButtons(request.buttons));
    // exec returns the standard button pressed; OK and anything else fall through to the end.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageBoxAnswer::Yes;
    case QMessageBox::No:
        return MessageBoxAnswer::No;
    case QMessageBox::Cancel:
        return MessageBoxAnswer::Cancel;
    default:
        break;
    }
    // Closing a box with Yes and No counts as No (QMessageBox gives its escape button).
    return request.buttons == MessageBoxRequest::Buttons::YesNo ? MessageBoxAnswer::No : MessageBoxAnswer::Ok;
}
