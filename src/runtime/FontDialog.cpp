/*
 * Shows a modal font window and carries its answer back into the common dialog's fields. ShowFont
 * packs those fields into a request, the installed service answers it, and the Qt service does so
 * by running a FontWindow. Inside the window, typed text and list selections are kept in step, and
 * each change ends in Update, which redraws the sample and decides whether OK can be pressed. The
 * text boxes hold the real choice of family and size; their lists are an aid for filling them.
 */
#include "runtime/FontDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "runtime/CommonDialog.h"
#include "runtime/Convert.h"
#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"

namespace rt {

namespace {

// Points offered in the size list; the window leaves out those beyond the request's limits, though
// other sizes may still be typed.
constexpr float StandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

struct NamedColour {
    const char* name;
    int32_t color;
};

// The sixteen colours the old font window offered.
constexpr NamedColour Colours[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// The values are the row numbers of the style list, so their order must match the items added to
// it.
enum Style { Regular, Italic, Bold, BoldItalic };

// Drops needless zeros: 12 reads "12" and 10.5 reads "10.5". FindSize compares list rows by this
// text, so the rows and the search must both be written with it.
QString SizeText(float size) { return QString::number(static_cast<double>(size), 'g', 6); }

QIcon Swatch(int32_t color)
{
    QPixmap p(16, 16);
    p.fill(ToQColor(color));
    return QIcon(p);
}

class FontWindow final : public QDialog {
public:
    FontWindow(const FontDialogRequest& r, QWidget* parent)
        : QDialog(parent), preset_(ToQString(r.Font.Name)), min_(r.MinSize), max_(r.MaxSize)
    {
        setWindowTitle(QStringLiteral("Font"));

        family_ = new QLineEdit(this);
        family_->setObjectName(QStringLiteral("family"));
        families_ = new QListWidget(this);
        families_->setObjectName(QStringLiteral("families"));
        for (const std::string& name : r.Families)
            families_->addItem(ToQString(name));

        style_ = new QListWidget(this);
        style_->setObjectName(QStringLiteral("style"));
        style_->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                          QStringLiteral("Bold Italic")});

        size_ = new QLineEdit(this);
        size_->setObjectName(QStringLiteral("size"));
        // Limits typing to two decimals with a point, whatever the locale. A validator lets
        // unfinished text stand, so ChosenSize tests the range again.
        auto* validator = new QDoubleValidator(min_, max_, 2, size_);
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setLocale(QLocale::c());
        size_->setValidator(validator);
        sizes_ = new QListWidget(this);
        sizes_->setObjectName(QStringLiteral("sizes"));
        for (float s : StandardSizes)
            if (s >= min_ && s <= max_)
                sizes_->addItem(SizeText(s));

        auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
        underline_ = new QCheckBox(QStringLiteral("&Underline"), effects);
        underline_->setObjectName(QStringLiteral("underline"));
        strike_ = new QCheckBox(QStringLiteral("Stri&keout"), effects);
        strike_->setObjectName(QStringLiteral("strikeout"));
        colour_ = new QComboBox(effects);
        colour_->setObjectName(QStringLiteral("color"));
        for (const NamedColour& c : Colours)
            colour_->addItem(Swatch(c.color), QLatin1String(c.name), c.color);
        // Keeps the three colour bytes. A preset that is not among the named colours gets an entry
        // of its own, so the findData that selects it later has something to find.
        const int32_t preset = r.Font.Color & 0xFFFFFF;
        if (colour_->findData(preset) < 0)
            colour_->addItem(Swatch(preset), QStringLiteral("Custom"), preset);
        auto* colourLabel = new QLabel(QStringLiteral("&Color:"), effects);
        colourLabel->setBuddy(colour_);
        auto* effectsLayout = new QVBoxLayout(effects);
        effectsLayout->addWidget(strike_);
        effectsLayout->addWidget(underline_);
        effectsLayout->addWidget(colourLabel);
        effectsLayout->addWidget(colour_);

        sample_ = new QLabel(QStringLiteral("AaBbYyZz"), this);
        sample_->setObjectName(QStringLiteral("sample"));
        sample_->setAlignment(Qt::AlignCenter);
        sample_->setFrameShape(QFrame::StyledPanel);
        sample_->setMinimumSize(180, 70);

        buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* fontLabel = new QLabel(QStringLiteral("&Font:"), this);
        fontLabel->setBuddy(family_);
        auto* styleLabel = new QLabel(QStringLiteral("Font st&yle:"), this);
        styleLabel->setBuddy(style_);
        auto* sizeLabel = new QLabel(QStringLiteral("&Size (%1 to %2):").arg(SizeText(min_), SizeText(max_)), this);
        sizeLabel->setBuddy(size_);
        auto* grid = new QGridLayout(this);
        grid->addWidget(fontLabel, 0, 0);
        grid->addWidget(styleLabel, 0, 1);
        grid->addWidget(sizeLabel, 0, 2);
        grid->addWidget(family_, 1, 0);
        grid->addWidget(style_, 1, 1, 2, 1);
        grid->addWidget(size_, 1, 2);
        grid->addWidget(families_, 2, 0);
        grid->addWidget(sizes_, 2, 2);
        grid->addWidget(effects, 3, 0);
        grid->addWidget(sample_, 3, 1, 1, 2);
        grid->addWidget(buttons_, 4, 0, 1, 3);

        // textEdited reports typing but not setText. Picking a row can therefore fill the box
        // without starting a new search that would move the selection again.
        connect(family_, &QLineEdit::textEdited, this, [this] { FindFamily(); Update(); });
        // The lists follow their selection, not their current row: a list given the focus makes its
        // first row current without anyone choosing it.
        connect(families_, &QListWidget::itemSelectionChanged, this, [this] { Picked(families_, family_); });
        connect(size_, &QLineEdit::textEdited, this, [this] { FindSize(); Update(); });
        connect(sizes_, &QListWidget::itemSelectionChanged, this, [this] { Picked(sizes_, size_); });
        connect(style_, &QListWidget::currentRowChanged, this, [this] { Update(); });
        connect(underline_, &QCheckBox::toggled, this, [this] { Update(); });
        connect(strike_, &QCheckBox::toggled, this, [this] { Update(); });
        connect(colour_, &QComboBox::currentIndexChanged, this, [this] { Update(); });

        // Filling in comes after all widgets and connections are made, because the first selection
        // change already runs Update, which reads every input. setText does not trigger the
        // searches, so they are called by hand.
        family_->setText(preset_);
        FindFamily();
        style_->setCurrentRow(r.Font.Bold ? (r.Font.Italic ? BoldItalic : Bold) : (r.Font.Italic ? Italic : Regular));
        // A preset size outside the limits starts at the nearer one, so the size box begins with a
        // size that can be accepted.
        size_->setText(SizeText(ClampFontSize(r.Font.Size, min_, max_)));
        FindSize();
        underline_->setChecked(r.Font.Underline);
        strike_->setChecked(r.Font.Strikethru);
        colour_->setCurrentIndex(colour_->findData(preset));
        Update();
        family_->setFocus();
    }

    // Collects the choice from the widgets. Update also calls it while the text is unusable; Name
    // is then empty or Size stays 0, but OK is disabled in that state.
    FontChoice Result() const
    {
        FontChoice f;
        QString name;
        if (ChosenFamily(&name))
            f.Name = FromQString(name);
        ChosenSize(&f.Size);
        const int style = style_->currentRow();
        f.Bold = style == Bold || style == BoldItalic;
        f.Italic = style == Italic || style == BoldItalic;
        f.Underline = underline_->isChecked();
        f.Strikethru = strike_->isChecked();
        f.Color = colour_->currentData().toInt();
        return f;
    }

private:
    // Only a family of the list can be chosen, or the name the window started with.
    bool ChosenFamily(QString* name) const
    {
        const QString typed = family_->text().trimmed();
        // MatchFixedString ignores case, so typing "arial" returns the list's own spelling,
        // "Arial".
        const auto found = families_->findItems(typed, Qt::MatchFixedString);
        if (!found.isEmpty()) {
            *name = found.first()->text();
            return true;
        }
        // The starting name stays acceptable even when the list lacks it, and comes back in its
        // original spelling.
        if (!typed.isEmpty() && typed.compare(preset_.trimmed(), Qt::CaseInsensitive) == 0) {
            *name = preset_;
            return true;
        }
        return false;
    }

    bool ChosenSize(float* size) const
    {
        bool ok = false;
        const double v = QLocale::c().toDouble(size_->text().trimmed(), &ok);
        // The range test is written as a negated "inside", so a value that is not a number fails
        // it too. `size` is left untouched on failure.
        if (!ok || !(v >= min_ && v <= max_))
            return false;
        *size = static_cast<float>(v);
        return true;
    }

    // The list follows what is typed: the family of that name, else the first that starts so.
    void FindFamily()
    {
        const QString typed = family_->text().trimmed();
        auto found = families_->findItems(typed, Qt::MatchFixedString);
        // A match on the beginning merely marks a row. With "Ari" typed, Arial is highlighted, yet
        // ChosenFamily still refuses the text and OK stays disabled unless "Ari" was the starting
        // name.
        if (found.isEmpty() && !typed.isEmpty())
            found = families_->findItems(typed, Qt::MatchStartsWith);
        Follow(families_, found.isEmpty() ? nullptr : found.first());
    }

    void FindSize()
    {
        float size = 0;
        QListWidgetItem* match = nullptr;
        if (ChosenSize(&size)) {
            // A valid size without a row of its own, such as 13, clears the list's selection and
            // remains a valid choice.
            const auto found = sizes_->findItems(SizeText(size), Qt::MatchExactly);
            match = found.isEmpty() ? nullptr : found.first();
        }
        Follow(sizes_, match);
    }

    void Follow(QListWidget* list, QListWidgetItem* item)
    {
        // Changing the selection calls Picked before these calls return. The flag tells it that
        // the program moved the selection, so it does not overwrite what the user is typing.
        following_ = true;
        // Cleared first so that a null item leaves no row marked.
        list->clearSelection();
        if (item) {
            list->setCurrentItem(item);
            list->scrollToItem(item);
        }
        following_ = false;
    }

    void Picked(QListWidget* list, QLineEdit* edit)
    {
        const auto chosen = list->selectedItems();
        // An empty selection leaves the text alone; it arises when Follow clears the list.
        if (!following_ && !chosen.isEmpty())
            edit->setText(chosen.first()->text());
        Update();
    }

    void Update()
    {
        QString name;
        float size = 0;
        // The size is read once the family has been accepted. With an unknown family both locals
        // keep their start values, and the sample keeps its previous family and size.
        const bool ok = ChosenFamily(&name) && ChosenSize(&size);
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(ok);
        const FontChoice f = Result();
        QFont font = sample_->font();
        if (!name.isEmpty())
            font.setFamily(detail::ScreenFamily(FromQString(name)));
        if (size > 0)
            font.setPointSizeF(size);
        font.setBold(f.Bold);
        font.setItalic(f.Italic);
        font.setUnderline(f.Underline);
        font.setStrikeOut(f.Strikethru);
        sample_->setFont(font);
        QPalette pal = sample_->palette();
        pal.setColor(QPalette::WindowText, ToQColor(f.Color));
        sample_->setPalette(pal);
    }

    QLineEdit* family_;
    QListWidget* families_;
    QListWidget* style_;
    QLineEdit* size_;
    QListWidget* sizes_;
    QCheckBox* underline_;
    QCheckBox* strike_;
    QComboBox* colour_;
    QLabel* sample_;
    QDialogButtonBox* buttons_;
    // The family name the window started with, which ChosenFamily accepts besides the list.
    QString preset_;
    float min_, max_;
    // True while Follow changes a list's selection.
    bool following_ = false;
};

class QtFontDialogService final : public FontDialogService {
public:
    FontDialogAnswer ShowFontDialog(const FontDialogRequest& r) override
    {
        // The active window becomes the parent, so the dialog stays above it. A cancelled dialog
        // returns the default answer, whose Accepted is false.
        FontWindow dlg(r, QApplication::activeWindow());
        FontDialogAnswer answer;
        if (dlg.exec() != QDialog::Accepted)
            return answer;
        answer.Accepted = true;
        answer.Font = dlg.Result();
        return answer;
    }
};

// Holds the service in use; null until FontDialogs() or SetFontDialogService() fills it.
std::unique_ptr<FontDialogService>& Slot()
{
    static std::unique_ptr<FontDialogService> service;
    return service;
}

} // namespace

float ClampFontSize(float size, float minSize, float maxSize)
{
    // The negated test sends a size that is not a number to the lower limit as well. With limits 8
    // and 72, a size of 5 gives 8 and 100 gives 72.
    if (!(size >= minSize))
        return minSize;
    return std::min(size, maxSize);
}

FontDialogService& FontDialogs()
{
    if (!Slot())
        Slot() = std::make_unique<QtFontDialogService>();
    return *Slot();
}

std::unique_ptr<FontDialogService> SetFontDialogService(std::unique_ptr<FontDialogService> service)
{
    std::unique_ptr<FontDialogService> previous = std::move(Slot());
    // Null is replaced by a new Qt service at once, not on next use. The returned pointer is null
    // if no service had been needed before.
    Slot() = service ? std::move(service) : std::make_unique<QtFontDialogService>();
    return previous;
}

bool CommonDialog::ShowFont(const std::vector<std::string>& families)
{
    FontDialogRequest r;
    r.Families = families;
    r.Font = FontChoice{FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru, Color};
    // The limits count when the flag is set, Min is positive and Max is not below it; otherwise
    // the request keeps its defaults of 8 and 72.
    if ((Flags & cdlCFLimitSize) && Min > 0 && Max >= Min) {
        r.MinSize = Min;
        r.MaxSize = Max;
    }
    const FontDialogAnswer answer = FontDialogs().ShowFontDialog(r);
    // Cancel leaves every field of the dialog as it was, because the answer is copied back after
    // this test.
    if (!answer.Accepted)
        return false;
    FontName = answer.Font.Name;
    FontSize = answer.Font.Size;
    FontBold = answer.Font.Bold;
    FontItalic = answer.Font.Italic;
    FontUnderline = answer.Font.Underline;
    FontStrikethru = answer.Font.Strikethru;
    Color = answer.Font.Color;
    return true;
}

} // namespace rt
