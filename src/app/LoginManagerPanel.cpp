#include "app/LoginManagerPanel.h"

#include "config/TOptions.h"

LoginManagerPanel::LoginManagerPanel(TOptions &options, const QStringList &, QWidget *parent)
    : QFrame(parent), m_options(options)
{
    setObjectName(QStringLiteral("loginmanager"));
    setGeometry(792, 144, 249, 273);
}

void LoginManagerPanel::refr() {}

void LoginManagerPanel::selectFirstCity() {}
