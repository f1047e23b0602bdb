/*
 * Builds dialogs on demand and hands out references to them. An accessor tests its QPointer and,
 * when that is null, has the dialog made under a DialogScale with its captions fitted; later calls
 * return the same object. A dialog destroyed along with its parent sets its QPointer to null, so
 * the destructor deletes just those that are left. Callers that hold only a ModCommon reach the
 * set through its Forms pointer, which the constructor sets and the destructor clears.
 */
#include "FormSet.h"

#include "common/ModCommon.h"
#include "forms/FormControls.h"
#include "platform/Twips.h"

#include <QPushButton>

namespace {

// Every dialog is made inside a DialogScale: its twips follow the desktop's font.
template <typename Form>
Form* Make(ModCommon& common) {
    // Must outlive both the constructor, which lays the form out in twips, and the fitting of the
    // captions.
    const Twips::DialogScale scale;
    auto* form = new Form(common, common.Parent());
    // Comes after the constructor because the captions have to be set before they can be measured.
    FormControls::FitCaptions(*form);
    return form;
}

}  // namespace

FormSet::FormSet(ModCommon& common) : common_(common) { common_.Forms = this; }

FormSet::~FormSet() {
    // Cleared only when it still points here, so another set registered since then stays in place.
    if (common_.Forms == this) common_.Forms = nullptr;
    delete nameDataDir_.data();
    delete calendar_.data();
    delete infoPlus_.data();
    delete delete_.data();
    delete alphabet_.data();
    delete contacts_.data();
    delete anniversaries_.data();
    // Goes before its parent, the Categories dialog. The other order would work too: the parent
    // would delete it and the QPointer would turn null.
    delete categoryDelete_.data();
    delete categories_.data();
    delete tasks_.data();
    delete wavSelect_.data();
    delete diaryNew_.data();
    delete diaryEdit_.data();
    delete quorvin_.data();
}

// The cast is unchecked: call this only while a FormSet is registered in common.
FormSet& FormSet::Of(ModCommon& common) { return static_cast<FormSet&>(*common.Forms); }

ForNameDataDir& FormSet::NameDataDir() {
    if (!nameDataDir_) {
        nameDataDir_ = Make<ForNameDataDir>(common_);
        // Applies a request to hide the help button that came before the dialog existed.
        if (nameDataDirHelpHidden_) nameDataDir_->ComHelp->hide();
    }
    return *nameDataDir_;
}

// Kept for when the dialog is made: making it at start-up would show the main window early.
void FormSet::HideNameDataDirHelp() {
    nameDataDirHelpHidden_ = true;
    if (nameDataDir_) nameDataDir_->ComHelp->hide();
}

ForCalendar& FormSet::Calendar() {
    if (!calendar_) calendar_ = Make<ForCalendar>(common_);
    return *calendar_;
}

ForInfoPlus& FormSet::InfoPlus() {
    if (!infoPlus_) infoPlus_ = Make<ForInfoPlus>(common_);
    return *infoPlus_;
}

ForDelete& FormSet::Delete() {
    if (!delete_) delete_ = Make<ForDelete>(common_);
    return *delete_;
}

ForAlphabet& FormSet::Alphabet() {
    if (!alphabet_) alphabet_ = Make<ForAlphabet>(common_);
    return *alphabet_;
}

ForContacts& FormSet::Contacts() {
    if (!contacts_) contacts_ = Make<ForContacts>(common_);
    return *contacts_;
}

ForAnniversaries& FormSet::Anniversaries() {
    if (!anniversaries_) anniversaries_ = Make<ForAnniversaries>(common_);
    return *anniversaries_;
}

ForCategories& FormSet::Categories() {
    if (!categories_) categories_ = Make<ForCategories>(common_);
    return *categories_;
}

// Modal over the Categories dialog, which it belongs to.
ForCategoryDelete& FormSet::CategoryDelete() {
    if (!categoryDelete_) {
        // Fetched first, which makes the Categories dialog if need be, because it is the parent
        // here; Make would use common.Parent() instead. Its own DialogScale has ended before the
        // one below begins.
        ForCategories& owner = Categories();
        const Twips::DialogScale scale;
        categoryDelete_ = new ForCategoryDelete(common_, &owner);
        FormControls::FitCaptions(*categoryDelete_);
    }
    return *categoryDelete_;
}

ForTasks& FormSet::Tasks() {
    if (!tasks_) tasks_ = Make<ForTasks>(common_);
    return *tasks_;
}

ForWavSelect& FormSet::WavSelect() {
    if (!wavSelect_) wavSelect_ = Make<ForWavSelect>(common_);
    return *wavSelect_;
}

ForDiaryNew& FormSet::DiaryNew() {
    if (!diaryNew_) diaryNew_ = Make<ForDiaryNew>(common_);
    return *diaryNew_;
}

ForDiaryEdit& FormSet::DiaryEdit() {
    if (!diaryEdit_) diaryEdit_ = Make<ForDiaryEdit>(common_);
    return *diaryEdit_;
}

ForQuorvin& FormSet::Quorvin() {
    if (!quorvin_) quorvin_ = Make<ForQuorvin>(common_);
    return *quorvin_;
}
