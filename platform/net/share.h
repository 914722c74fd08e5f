#pragma once

// The system share sheet, locally: a request with one attached file, a subject and a text. The file
// is opened with the system's opener as its one argument (never through a shell); with no opener
// the request is logged. The game never learns what the player did with it.

#include <string>
#include <vector>

#include "platform/net/links.h"
#include "platform/core/log.h"

namespace platform {

struct ShareRequest {
    std::string file, subject, text;
};

class ShareSheet {
 public:
    ShareSheet(Log& log, LinkOpener& opener) : log_(log), opener_(opener) {}

    // The game's own temporary cache folder ($XDG_CACHE_HOME/tidemoor, else ~/.cache/tidemoor),
    // created private (mode 0700). A folder there that is not a plain directory of ours, or that
    // others can enter, is refused: "" and *why.
    std::string temporaryCachePath(std::string* why = nullptr) const;
    void setCacheRoot(std::string root) { cacheRoot_ = std::move(root); }  // the folder above "tidemoor"

    void open(const ShareRequest& r);
    const std::vector<ShareRequest>& opened() const { return opened_; }

 private:
    Log& log_;
    LinkOpener& opener_;
    std::string cacheRoot_;
    std::vector<ShareRequest> opened_;
};

}  // namespace platform
