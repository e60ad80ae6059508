#include "shell/SecondStart.hpp"

#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "Sprache/Lang.hpp"

namespace SecondStart {

namespace {
// The settings come first in the file, within its first few hundred bytes.
constexpr std::size_t kHeadBytes = 64 << 10;

// The first bytes of a regular file; empty when there is none (a FIFO would never end).
std::string head(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {};
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(kHeadBytes);
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    ::close(fd);
    return bytes;
}
}  // namespace

std::string storedLanguage(const std::string& file) {
    // A quote inside a stored text is always escaped, so these bytes stand for the key alone.
    constexpr std::string_view key = R"("current_Language":")";
    const std::string bytes = head(file);
    const auto at = bytes.find(key);
    if (at == std::string::npos) return {};
    const auto from = at + key.size(), to = bytes.find('"', from);
    if (to == std::string::npos || to - from > 8) return {};
    return bytes.substr(from, to - from);
}

QString text(const QString& folder, const std::string& file, const QStringList& uiLanguages) {
    const std::string system = uiLanguages.isEmpty() ? std::string() : uiLanguages.front().left(2).toStdString();
    if (!Lang::setByCode(storedLanguage(file)) && !Lang::setByCode(system)) Lang::setenglish();
    return QString::fromStdString(Lang::folder_in_use) + QStringLiteral("\n\n") + folder;
}

}  // namespace SecondStart
