// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SimResponse.h"

#include "Cp1251.h"
#include "Html.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

QByteArray SimResponse::bytes() const
{
    return page ? Cp1251::encode(page()) : body;
}

SimResponse SimResponse::html(const QString &page, int status)
{
    SimResponse response = html([page] { return page; });
    response.status = status;
    return response;
}

SimResponse SimResponse::html(std::function<QString()> page)
{
    SimResponse response;
    response.contentType = "text/html; charset=windows-1251";
    response.page = std::move(page);
    return response;
}

SimResponse SimResponse::redirect(const QByteArray &location)
{
    SimResponse response;
    response.status = 302;
    response.headers.append({"Location", location});
    return response;
}

SimResponse SimResponse::notFound()
{
    return html(Html::page(u"404"_s, u"<h1>Страница не найдена</h1>"_s), 404);
}

SimResponse SimResponse::gif(const QByteArray &bytes)
{
    SimResponse response;
    response.contentType = "image/gif";
    response.body = bytes;
    return response;
}

SimResponse SimResponse::png(const QByteArray &bytes)
{
    SimResponse response = gif(bytes);
    response.contentType = "image/png";
    return response;
}

SimResponse SimResponse::file(const DownloadFile &file)
{
    SimResponse response;
    response.contentType = "application/octet-stream";
    response.headers.append({"Content-Disposition", file.contentDisposition()});
    response.headers.append(
        {QByteArray("Accept-Ranges"), QByteArray("bytes")}); // a range resumes it
    response.download = std::make_shared<const DownloadFile>(file);
    return response;
}

SimResponse SimResponse::script(const QString &text)
{
    SimResponse response;
    response.contentType = "application/javascript; charset=windows-1251";
    response.page = [text] { return text; };
    return response;
}

SimResponse SimResponse::json(const QByteArray &utf8, int status)
{
    SimResponse response;
    response.status = status;
    response.contentType = "application/json; charset=utf-8";
    response.body = utf8;
    return response;
}

} // namespace gamesim
