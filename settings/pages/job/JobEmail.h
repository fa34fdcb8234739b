#pragma once

// The job e-mail notice on the job page: whether a load switches it on, with
// which address, and the check of the address.

#include <QString>

struct EmailNotice
{
    bool on = false;
    QString address;
};

// From the stored EMailNotification (null when not stored, "off" when switched
// off) and the default keyword of the PPD's e-mail option ("Custom.<address>").
EmailNotice loadedEmailNotice(const QString& stored, const QString& ppdDefault);

// Why the address cannot be used for the notice; empty when it can.
QString emailAddressProblem(const QString& address);
