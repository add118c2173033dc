#include "Kiv/src/Export/RewriteLinks.h"

#include <vector>

#include "Kiv/src/Export/BaseTag.h"
#include "Kiv/src/Export/LinkAttribute.h"
#include "Kiv/src/Export/PageLink.h"
#include "Shared/src/Links/SrcsetCandidates.h"
#include "Shared/src/Links/StyleElement.h"
#include "Shared/src/Links/StyleReferences.h"
#include "Shared/src/Url/UrlFragment.h"

namespace {

constexpr std::size_t npos = std::string::npos;

// Where links stand inside a srcset's candidates and inside style text,
// relative to the text's start.
std::vector<ValueSpan> CandidateLinks(std::string_view candidates) {
    std::vector<ValueSpan> links;
    for (const SrcsetCandidate& candidate : SplitSrcset(candidates))
        links.push_back({candidate.offset, candidate.offset + candidate.length});
    return links;
}
std::vector<ValueSpan> StyleLinks(std::string_view style) {
    std::vector<ValueSpan> links;
    for (const StyleReference& reference : FindStyleReferences(style)) {
        TextSpan span = WithoutEntityQuotes(style, {reference.offset, reference.length});
        links.push_back({span.offset, span.offset + span.length});
    }
    return links;
}

// Builds the rewritten text piece by piece, so that a text with many links
// is copied once. Replacements come in the order of the source and never
// overlap.
class Rewriting {
public:
    Rewriting(std::string_view source, std::string_view url, LinkMapper& mapper, Win::ErrorHolder& err)
        : _source(source), _url(url), _mapper(mapper), _err(err) {
        _out.reserve(source.size());
    }

    // Replaces what the value's text holds, as its kind tells.
    void Value(const ValueSpan& value) {
        if (value.kind == LinkValueKind::eLink)
            Link(value.begin, value.end);
        else
            Inner(value, value.kind == LinkValueKind::eStyle ? StyleLinks(Text(value))
                                                             : CandidateLinks(Text(value)));
    }

    std::string Finish() {
        _out.append(_source, _copied, npos);
        return std::move(_out);
    }

private:
    std::string_view Text(const ValueSpan& span) const {
        return _source.substr(span.begin, span.end - span.begin);
    }

    void Inner(const ValueSpan& outer, const std::vector<ValueSpan>& links) {
        for (const ValueSpan& link : links) {
            if (_err)
                return;
            Link(outer.begin + link.begin, outer.begin + link.end);
        }
    }

    // The link between begin and end, made absolute against the URL: the
    // object is found without the fragment, and the browser still jumps to it.
    void Link(std::size_t begin, std::size_t end) {
        std::string link;
        if (_err || !ResolvePageLink(_source.substr(begin, end - begin), _url, link))
            return;
        std::string_view object = WithoutFragment(link);
        std::string replacement = _mapper.MapLink(object, _err);
        if (_err)
            return;
        _out.append(_source, _copied, begin - _copied);
        _out += replacement;
        _out += std::string_view(link).substr(object.size());
        _copied = end;
    }

    std::string_view _source;
    std::string_view _url;
    LinkMapper& _mapper;
    Win::ErrorHolder& _err;
    std::string _out;
    std::size_t _copied = 0;
};

}  // namespace

void RewriteLinks(std::string& page, std::string_view pageUrl, LinkMapper& mapper, Win::ErrorHolder& err) {
    std::string source = page;
    RemoveBaseTag(source);
    Rewriting rewriting(source, pageUrl, mapper, err);
    StyleElementText style = FindStyleElement(source, 0);
    ValueSpan value;
    for (std::size_t from = 0; !err;) {
        if (style.Found() && style.begin < from)
            style = FindStyleElement(source, from);
        bool found = FindLinkAttribute(source, from, value);
        // A style element's text is style text, whatever it holds.
        if (style.Found() && (!found || value.begin >= style.begin)) {
            rewriting.Value({style.begin, style.end, LinkValueKind::eStyle});
            from = style.end;
            // Found from past this element, so that an empty one is had once.
            style = FindStyleElement(source, from);
            continue;
        }
        if (!found)
            break;
        rewriting.Value(value);
        from = value.end;
    }
    if (!err)
        page = rewriting.Finish();
}

void RewriteStyleSheetLinks(std::string& sheet, std::string_view sheetUrl, LinkMapper& mapper,
                            Win::ErrorHolder& err) {
    Rewriting rewriting(sheet, sheetUrl, mapper, err);
    rewriting.Value({0, sheet.size(), LinkValueKind::eStyle});
    if (!err)
        sheet = rewriting.Finish();
}
