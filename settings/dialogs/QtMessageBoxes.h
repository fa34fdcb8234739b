#pragma once

// Message boxes shown with QMessageBox: modal, without parent.

#include "settings/core/MessageBoxes.h"

class QtMessageBoxes : public MessageBoxes {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override;
};
