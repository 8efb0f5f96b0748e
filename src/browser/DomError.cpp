// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/DomError.h"

using namespace Qt::Literals::StringLiterals;

namespace DomError {

QString frameMissing(const FrameRef &frame)
{
    return u"Не найден %1"_s.arg(frame.describe());
}

QString notLoaded(const FrameRef &frame)
{
    return u"Страница не загружена (%1)"_s.arg(frame.describe());
}

QString formMissing(const FrameRef &frame, const QString &form)
{
    return u"Не найдена форма «%1» (%2)"_s.arg(form, frame.describe());
}

QString fieldMissing(const FrameRef &frame, const QString &form, const QString &field)
{
    return u"Не найдено поле «%1» формы «%2» (%3)"_s.arg(field, form, frame.describe());
}

QString elementMissing(const FrameRef &frame, int form, int index)
{
    return u"Не найден элемент %1 формы %2 (%3)"_s.arg(index).arg(form).arg(frame.describe());
}

QString functionMissing(const FrameRef &frame, const QString &name)
{
    return u"Не найдена функция «%1» (%2)"_s.arg(name, frame.describe());
}

QString variableMissing(const FrameRef &frame, const QString &name)
{
    return u"Не найдена переменная «%1» (%2)"_s.arg(name, frame.describe());
}

QString scriptError(const FrameRef &frame, const QString &message)
{
    return u"Ошибка сценария страницы (%1): %2"_s.arg(frame.describe(), message);
}

} // namespace DomError
