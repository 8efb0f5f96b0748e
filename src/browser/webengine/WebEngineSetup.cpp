// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/WebEngineSetup.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDisableSandbox = u"QTWEBENGINE_DISABLE_SANDBOX"_s;
const QString kChromiumFlags = u"QTWEBENGINE_CHROMIUM_FLAGS"_s;

// The switches QtWebEngine passes on to Chromium: the flags variable when it is set, otherwise
// the program's arguments after --webEngineArgs.
QStringList chromiumSwitches(const QProcessEnvironment &environment, const QStringList &arguments)
{
    if (environment.contains(kChromiumFlags)) {
        static const QRegularExpression blanks(u"\\s+"_s);
        return environment.value(kChromiumFlags).split(blanks, Qt::SkipEmptyParts);
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].compare("--webEngineArgs"_L1, Qt::CaseInsensitive) == 0)
            return arguments.mid(i + 1);
    }
    return {};
}

} // namespace

void WebEngineSetup::beforeApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QString WebEngineSetup::sandboxRefusal(bool runningAsRoot, const QProcessEnvironment &environment,
                                       const QStringList &arguments)
{
    if (!runningAsRoot || environment.contains(kDisableSandbox) ||
        chromiumSwitches(environment, arguments).contains("--no-sandbox"_L1))
        return {};
    return u"Встроенный браузер не может запуститься: программа запущена от имени root, а "
           u"браузер (Chromium) не работает от имени root со своей защитой — песочницей.\n\n"
           u"Запустите программу от имени обычного пользователя. Если нужен именно root "
           u"(контейнер, виртуальная машина), задайте перед запуском переменную окружения "
           u"QTWEBENGINE_DISABLE_SANDBOX=1, как делает scripts/run.sh: браузер тогда работает "
           u"без песочницы."_s;
}
