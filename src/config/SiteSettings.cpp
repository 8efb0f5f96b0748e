#include "config/SiteSettings.h"

#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SiteKey {
    const char16_t *name;
    int defaultValue;
};

// Every key of [sites] with its default.
constexpr SiteKey kPasswordKey{u"PasswordKey", 77};

int readByte(const QSettings &ini, const SiteKey &key)
{
    bool ok = false;
    const int value = ini.value(QString::fromUtf16(key.name)).toInt(&ok);
    return ok && value >= 0 && value <= 255 ? value : key.defaultValue;
}

} // namespace

SiteSettings SiteSettings::load(const QString &configDir)
{
    QSettings ini(configDir + u"sites.ini"_s, QSettings::IniFormat);
    ini.beginGroup(u"sites"_s);
    SiteSettings settings;
    settings.m_passwordKey = quint8(readByte(ini, kPasswordKey));
    return settings;
}
