#include "FormSet.h"

#include "common/ModCommon.h"

#include <QPushButton>

FormSet::FormSet(ModCommon& common) : common_(common) { common_.Forms = this; }

FormSet::~FormSet() {
    if (common_.Forms == this)
        common_.Forms = nullptr;
    delete nameDataDir_.data();
    delete calendar_.data();
    delete infoPlus_.data();
    delete delete_.data();
    delete alphabet_.data();
    delete contacts_.data();
    delete anniversaries_.data();
    delete categoryDelete_.data();
    delete categories_.data();
    delete tasks_.data();
    delete wavSelect_.data();
    delete diaryNew_.data();
    delete diaryEdit_.data();
    delete quorvin_.data();
}

FormSet& FormSet::Of(ModCommon& common) { return static_cast<FormSet&>(*common.Forms); }

ForNameDataDir& FormSet::NameDataDir() {
    if (!nameDataDir_) {
        nameDataDir_ = new ForNameDataDir(common_, common_.Parent());
        if (nameDataDirHelpHidden_)
            nameDataDir_->ComHelp->hide();
    }
    return *nameDataDir_;
}

// Kept for when the dialog is made: making it at start-up would show the main window early.
void FormSet::HideNameDataDirHelp() {
    nameDataDirHelpHidden_ = true;
    if (nameDataDir_)
        nameDataDir_->ComHelp->hide();
}

ForCalendar& FormSet::Calendar() {
    if (!calendar_)
        calendar_ = new ForCalendar(common_, common_.Parent());
    return *calendar_;
}

ForInfoPlus& FormSet::InfoPlus() {
    if (!infoPlus_)
        infoPlus_ = new ForInfoPlus(common_, common_.Parent());
    return *infoPlus_;
}

ForDelete& FormSet::Delete() {
    if (!delete_)
        delete_ = new ForDelete(common_, common_.Parent());
    return *delete_;
}

ForAlphabet& FormSet::Alphabet() {
    if (!alphabet_)
        alphabet_ = new ForAlphabet(common_, common_.Parent());
    return *alphabet_;
}

ForContacts& FormSet::Contacts() {
    if (!contacts_)
        contacts_ = new ForContacts(common_, common_.Parent());
    return *contacts_;
}

ForAnniversaries& FormSet::Anniversaries() {
    if (!anniversaries_)
        anniversaries_ = new ForAnniversaries(common_, common_.Parent());
    return *anniversaries_;
}

ForCategories& FormSet::Categories() {
    if (!categories_)
        categories_ = new ForCategories(common_, common_.Parent());
    return *categories_;
}

// Modal over the Categories dialog, which it belongs to.
ForCategoryDelete& FormSet::CategoryDelete() {
    if (!categoryDelete_)
        categoryDelete_ = new ForCategoryDelete(common_, &Categories());
    return *categoryDelete_;
}

ForTasks& FormSet::Tasks() {
    if (!tasks_)
        tasks_ = new ForTasks(common_, common_.Parent());
    return *tasks_;
}

ForWavSelect& FormSet::WavSelect() {
    if (!wavSelect_)
        wavSelect_ = new ForWavSelect(common_, common_.Parent());
    return *wavSelect_;
}

ForDiaryNew& FormSet::DiaryNew() {
    if (!diaryNew_)
        diaryNew_ = new ForDiaryNew(common_, common_.Parent());
    return *diaryNew_;
}

ForDiaryEdit& FormSet::DiaryEdit() {
    if (!diaryEdit_)
        diaryEdit_ = new ForDiaryEdit(common_, common_.Parent());
    return *diaryEdit_;
}

ForQuorvin& FormSet::Quorvin() {
    if (!quorvin_)
        quorvin_ = new ForQuorvin(common_, common_.Parent());
    return *quorvin_;
}
