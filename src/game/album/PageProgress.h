#pragma once
// The player's progress on one page: one character per blob in canonical
// blob order, '1' painted and '0' clean. The text is the stored form.
#include <string>
#include <string_view>

namespace game::album {

class PageProgress {
public:
    static constexpr char Painted = '1';
    static constexpr char Clean = '0';

    // A fresh page: `blobCount` clean blobs.
    explicit PageProgress(int blobCount);
    // A stored text, taken as it is.
    explicit PageProgress(std::string_view stored) : blobStates_(stored) {}

    int Count() const { return int(blobStates_.size()); }
    // Indices outside the progress fail with an IndexOutOfRangeException.
    bool operator[](int index) const;
    void SetState(int index, bool painted);
    bool IsFinished() const;
    bool IsUntouched() const;
    const std::string& ToString() const { return blobStates_; }

private:
    void Check(int index) const;

    std::string blobStates_;
};

}  // namespace game::album
