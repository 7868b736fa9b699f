// The pictures of print jobs, for the printer alone. Qt's PDF writer deflates every picture anew
// for every document it writes; for a photo that is most of what a job costs, and a print command
// writes one document per copy. So an opaque picture is drawn as a small stand-in image, and once
// Qt has finished the document the stand-in's stream is replaced with the picture's own, deflated
// once and kept for the documents that follow. The document comes out as Qt would have written it
// with the picture itself.
#pragma once
#include <QByteArray>
#include <QImage>

#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

class PdfPictures {
public:
    // What to draw for `image` in the document being written: its stand-in, or `image` itself
    // when Qt must write it (a picture with transparency, a bitmap, one without a key).
    QImage ToDraw(const QImage& image, const std::string& key);

    // Puts the pictures in place of their stand-ins in Qt's finished document. False, with the
    // document left as it is, when a stand-in cannot be found or the document cannot be read.
    bool Fill(QByteArray& pdf) const;

    // The document is done: its stand-ins go, its pictures' streams stay for the next one (up to
    // a budget).
    void EndDocument();

    // Whether this Qt's documents can take the pictures in place of their stand-ins; when not,
    // ToDraw hands every picture back as it is.
    static bool Usable();

private:
    QImage MakeStandIn(const QImage& image, const std::string& key);

    struct Stream {
        QImage image;        // what was deflated, to be sure a key still names the same pixels
        QByteArray deflated;
    };
    struct StandIn {
        QImage image;
        std::string key;
    };
    std::unordered_map<std::string, Stream> kept_;       // from earlier documents
    std::unordered_map<std::string, Stream> streams_;    // this document's, by key
    std::unordered_map<std::string, size_t> standInOf_;  // key -> index in standIns_
    std::vector<StandIn> standIns_;
};

}  // namespace plat
