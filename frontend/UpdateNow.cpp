#include "frontend/UpdateNow.h"

#include <array>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/labels.h"
#include "platform/core/world.h"

namespace game {

namespace {
constexpr size_t kMaxVersionChars = 64;
constexpr size_t kMaxBodyBytes = 4096;  // a version file is a few bytes; anything big is not one

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// What a version is made of ("1.4.2", "2.0-rc1", "1.0+7"); tested byte by byte, so no locale,
// no control character and no stray UTF-8 can slip into the store or the log.
bool isVersionChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' ||
           c == '+';
}

// The prompt's message, then the update and store-page buttons, by language 1..8.
constexpr std::array<PromptTexts, kLanguageCount> kTexts{{
    {"A new version is available!", "Update", "Store page"},
    {"¡Hay una nueva versión disponible!", "Actualizar", "Ver en la tienda"},
    {"Eine neue Version ist verfügbar!", "Aktualisieren", "Zum Store"},
    {"Este disponibilă o versiune nouă!", "Actualizează", "Pagina din magazin"},
    {"Доступна новая версия!", "Обновить", "Страница в магазине"},
    {"有新版本可用！", "更新", "商店页面"},
    {"È disponibile una nuova versione!", "Aggiorna", "Pagina dello store"},
    {"Une nouvelle version est disponible !", "Mettre à jour", "Page de la boutique"},
}};
}  // namespace

std::optional<std::string> versionFromText(std::string_view body) {
    while (!body.empty() && isSpace(body.front())) body.remove_prefix(1);
    while (!body.empty() && isSpace(body.back())) body.remove_suffix(1);
    if (body.empty() || body.size() > kMaxVersionChars) return std::nullopt;
    for (char c : body)
        if (!isVersionChar(c)) return std::nullopt;
    return std::string(body);
}

std::string withQuery(const std::string& url, std::string_view parameter) {
    // A fragment stays at the end, after the query.
    const size_t hash = url.find('#');
    std::string head = url.substr(0, hash);
    const std::string tail = hash == std::string::npos ? "" : url.substr(hash);
    const size_t q = head.find('?');
    if (q == std::string::npos)
        head += '?';
    else if (q + 1 != head.size() && head.back() != '&')
        head += '&';
    head += parameter;
    return head + tail;
}

UpdateNow::UpdateNow() {
    registerRoutine("LoadTxtData", [this] { return LoadTxtData(URL); });
}

void UpdateNow::Start() {
    if (const PromptTexts* t = byLanguage(kTexts, keys::get(world().store, keys::language)))
        setPrompt(*t, text, updatetext, storetext);
    CurVersion = keys::get(world().store, keys::curversion);
    startRoutine(LoadTxtData(URL));
}

platform::Routine UpdateNow::LoadTxtData(std::string url) {
    auto request = world().http.get(url, {timeoutSeconds, kMaxBodyBytes});
    co_await until(request);
    std::optional<std::string> version;
    if (request->ok()) version = versionFromText(request->text());
    if (!version) {
        world().log.info("version check: no version from " + url +
                         (request->ok() ? std::string(" (unusable text)") : " (" + request->error() + ")"));
        if (newVersionAvailable) newVersionAvailable->setActive(false);
        co_return;
    }
    latestVersion = *version;
    if (newVersionAvailable) newVersionAvailable->setActive(CurVersion != latestVersion);
}

void UpdateNow::UpdateGame() {
    // Only a downloaded version is ever stored; without one the store page still opens.
    if (!latestVersion.empty()) keys::set(world().store, keys::curversion, latestVersion);
    world().app.openURL(withQuery(storePage, "gl=GB"));
}

void UpdateNow::OpenURL(const std::string& link) { world().app.openURL(link); }

}  // namespace game
