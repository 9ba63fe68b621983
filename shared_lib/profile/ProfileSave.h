#pragma once

// What a profile save writes: the personal values for everyone, and for the salon's owner the
// salon values, the search tokens recomputed from them and the brand colours. Photos, gallery,
// status and position are written by their own controls and never by a save.
//
//   if (const auto problem = profileSaveProblem(form)) refuse(*problem);
//   const QVariantMap values = profileSaveValues(form, loadedServiceIds);
#include "shared_lib/profile/ProfileForm.h"

#include <QStringList>
#include <QVariantMap>

#include <exception>
#include <optional>

namespace brisq::shared {

// True for "" and for "#" followed by six hexadecimal digits.
bool isValidHex(const QString &text);

// Why a save is refused before anything is written.
enum class ProfileSaveProblem {
    InvalidColour, // an accent text that is neither empty nor "#RRGGBB"
};

// The owner's colour texts (trimmed) checked; none for a staff member.
std::optional<ProfileSaveProblem> profileSaveProblem(const ProfileForm &form);

// The search tokens of the salon: business name, first and last name (trimmed), the three
// region levels (the first as "" when none), then every category and subcategory key.
QStringList profileSearchTokens(const ProfileForm &form);

// The columns to write (see the file comment). `loadedServiceIds`: the ids of the owner's
// services once they were read; none while they are unread or could not be read, and then the
// stored featured service is kept (its key left out) unless the user chose another. The
// personal phone is left out when it could not be read.
QVariantMap profileSaveValues(const ProfileForm &form,
                              const std::optional<QStringList> &loadedServiceIds);

// After `saved` was written: the featured service it wrote becomes `form`'s stored one, so the
// next save keeps it.
void adoptSavedFeaturedService(ProfileForm &form, const ProfileForm &saved,
                               const std::optional<QStringList> &loadedServiceIds);

// A save refused before anything was written.
class ProfileSaveRefused : public std::exception {
public:
    explicit ProfileSaveRefused(ProfileSaveProblem problem)
        : m_problem(problem)
    {
    }
    ProfileSaveProblem problem() const { return m_problem; }
    const char *what() const noexcept override { return "profile_save_refused"; }

private:
    ProfileSaveProblem m_problem;
};

} // namespace brisq::shared
