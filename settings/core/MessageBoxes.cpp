/*
 * Records each request before it answers.
 */
#include "settings/core/MessageBoxes.h"

MessageBoxAnswer RecordingMessageBoxes::show(const MessageBoxRequest& request)
{
    m_shown.append(request);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // With no scripted answer left, YesNo gives Yes, and Ok or OkCancel give Ok.
    switch (request.buttons) {
    case MessageBoxRequest::Buttons::YesNo:
        return MessageBoxAnswer::Yes;
    case MessageBoxRequest::Buttons::Ok:
    case MessageBoxRequest::Buttons::OkCancel:
        break;
    }
    return MessageBoxAnswer::Ok;
}
