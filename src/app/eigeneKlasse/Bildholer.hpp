#pragma once
// Choosing the driver picture: from the gallery where the device has one (the chosen
// picture is copied into the app's storage, so it stays when the original goes), else
// through a file dialog (the chosen file is used where it lies). A chosen file that is
// a picture is then loaded into the shared holder and the state is saved; one that is
// not changes nothing.
#include <functional>
#include <optional>
#include <string>

#include "runtime/Date.hpp"

class Bildholer {
public:
    Bildholer() = delete;

    static void holeBild();
    // Deletes the file at `url`; nothing for an empty or unset address; failures are ignored.
    static void removeBild(const std::optional<std::string>& url);

    // The name of a copy written at `d`: "IMG", the year, the month counted from 0, the
    // weekday counted from Sunday as 0, hours, minutes, seconds (plain decimals), ".jpg".
    static std::string copyName(rt::Date d);

private:
    static void fromGallery(const std::string& chosen);
    static void fromFile(const std::string& chosen);
    static void takeOver(const std::string& url);
    // Tries to load `url`; `then` learns whether it is a picture.
    static void whenPicture(const std::string& url, std::function<void(bool)> then);
};
