/*
 * Keeps a complete example document as JSON text and can load it into the editor. Loading parses
 * the text, replaces the state's document with the result, picks a question to select, and then
 * redraws, fits the board and reports counts. The text ties its parts together by id: rules name
 * their two ends, option answers name their question, and decision rules name questions and a
 * result block, so an id changed in one place must change in the others. Selection and counts are
 * read from the state, so both must come after the replacement.
 */
#include "model/demo.h"

#include "model/document_file.h"
#include "model/queries.h"

namespace kvarelo {
namespace {

// The built-in example: a screening of job candidates.
constexpr const char* kDemoJson = R"DEMO({
  "version": 8,
  "exportedAt": "2026-08-21T18:42:01.068Z",
  "nodes": [
    {
      "id": "q_edu",
      "type": "question",
      "text": "Stepen obrazovanja",
      "key": "stepen_obrazovanja",
      "inputType": "multiple",
      "required": true,
      "parentQuestionId": null,
      "x": 90,
      "y": 70
    },
    {
      "id": "edu_vss",
      "type": "answer",
      "text": "VSS",
      "key": "stepen_obrazovanja_vss",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "q_edu",
      "x": 425,
      "y": 70
    },
    {
      "id": "edu_vs",
      "type": "answer",
      "text": "VS",
      "key": "stepen_obrazovanja_vs",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "q_edu",
      "x": 425,
      "y": 205
    },
    {
      "id": "edu_mr",
      "type": "answer",
      "text": "MR",
      "key": "stepen_obrazovanja_mr",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "q_edu",
      "x": 425,
      "y": 340
    },
    {
      "id": "edu_dr",
      "type": "answer",
      "text": "DR",
      "key": "stepen_obrazovanja_dr",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "q_edu",
      "x": 425,
      "y": 475
    },
    {
      "id": "q_lang",
      "type": "question",
      "text": "Strani jezik",
      "key": "strani_jezik",
      "inputType": "boolean",
      "required": true,
      "parentQuestionId": null,
      "x": 760,
      "y": 70
    },
    {
      "id": "lang_yes",
      "type": "answer",
      "text": "Da",
      "key": "strani_jezik_da",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "q_lang",
      "x": 1095,
      "y": 70
    },
    {
      "id": "lang_no",
      "type": "answer",
      "text": "Ne",
      "key": "strani_jezik_ne",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "q_lang",
      "x": 1095,
      "y": 205
    },
    {
      "id": "res_vss_lang",
      "type": "answer",
      "text": "odgovara za posao\n",
      "key": "zakljucak_vss_jezik",
      "inputType": "result",
      "required": false,
      "parentQuestionId": null,
      "x": 1430,
      "y": 70
    },
    {
      "id": "res_dr_no_lang",
      "type": "answer",
      "text": "odgovara za posao\n",
      "key": "zakljucak_dr_bez_jezika",
      "inputType": "result",
      "required": false,
      "parentQuestionId": null,
      "x": 1430,
      "y": 205
    },
    {
      "id": "question_mt32bd4i_0nech",
      "type": "question",
      "text": "Strani jezik",
      "key": "strani_jezik_copy_20",
      "inputType": "boolean",
      "required": true,
      "parentQuestionId": null,
      "x": 760,
      "y": 205
    },
    {
      "id": "answer_mt32bd4i_oh9ka",
      "type": "answer",
      "text": "Da",
      "key": "strani_jezik_da_copy_21",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "question_mt32bd4i_0nech",
      "x": 1095,
      "y": 340
    },
    {
      "id": "answer_mt32bd4i_qd6r8",
      "type": "answer",
      "text": "Ne",
      "key": "strani_jezik_ne_copy_22",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "question_mt32bd4i_0nech",
      "x": 1095,
      "y": 475
    },
    {
      "id": "answer_mt32bd4i_hj7qo",
      "type": "answer",
      "text": "odgovara za posao\n",
      "key": "zakljucak_vss_jezik_copy_23",
      "inputType": "result",
      "required": false,
      "parentQuestionId": null,
      "x": 1430,
      "y": 340
    },
    {
      "id": "answer_mt32bd4i_umxf6",
      "type": "answer",
      "text": "odgovara za posao\n",
      "key": "zakljucak_dr_bez_jezika_copy_24",
      "inputType": "result",
      "required": false,
      "parentQuestionId": null,
      "x": 1430,
      "y": 475
    },
    {
      "id": "question_mt32bino_q3fpa",
      "type": "question",
      "text": "Strani jezik",
      "key": "strani_jezik_copy_20_copy_25",
      "inputType": "boolean",
      "required": true,
      "parentQuestionId": null,
      "x": 760,
      "y": 340
    },
    {
      "id": "answer_mt32bino_3oxu8",
      "type": "answer",
      "text": "Da",
      "key": "strani_jezik_da_copy_21_copy_26",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "question_mt32bino_q3fpa",
      "x": 1095,
      "y": 610
    },
    {
      "id": "answer_mt32bino_ufrb4",
      "type": "answer",
      "text": "Ne",
      "key": "strani_jezik_ne_copy_22_copy_27",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "question_mt32bino_q3fpa",
      "x": 1095,
      "y": 745
    },
    {
      "id": "answer_mt32bino_clpz1",
      "type": "answer",
      "text": "odgovara za posao\n",
      "key": "zakljucak_vss_jezik_copy_23_copy_28",
      "inputType": "result",
      "required": false,
      "parentQuestionId": null,
      "x": 1430,
      "y": 610
    },
    {
      "id": "answer_mt32bino_lrfrr",
      "type": "answer",
      "text": "nije pogodan kandidat\n",
      "key": "zakljucak_dr_bez_jezika_copy_24_copy_29",
      "inputType": "result",
      "required": false,
      "parentQuestionId": null,
      "x": 1430,
      "y": 745
    },
    {
      "id": "question_mt32bw0c_6dsbm",
      "type": "question",
      "text": "Strani jezik",
      "key": "strani_jezik_copy_20_copy_25_copy_30",
      "inputType": "boolean",
      "required": true,
      "parentQuestionId": null,
      "x": 760,
      "y": 475
    },
    {
      "id": "answer_mt32bw0c_4r1o0",
      "type": "answer",
      "text": "Da",
      "key": "strani_jezik_da_copy_21_copy_26_copy_31",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "question_mt32bw0c_6dsbm",
      "x": 1095,
      "y": 880
    },
    {
      "id": "answer_mt32bw0c_plpiy",
      "type": "answer",
      "text": "Ne",
      "key": "strani_jezik_ne_copy_22_copy_27_copy_32",
      "inputType": "option",
      "required": false,
      "parentQuestionId": "question_mt32bw0c_6dsbm",
      "x": 1095,
      "y": 1015
    },
    {
      "id": "answer_mt32bw0c_6g1lz",
      "type": "answer",
      "text": "prekvalifikovan\n",
      "key": "zakljucak_vss_jezik_copy_23_copy_28_copy_33",
      "inputType": "result",
      "required": false,
      "parentQuestionId": null,
      "x": 1430,
      "y": 880
    },
    {
      "id": "answer_mt32bw0c_kergj",
      "type": "answer",
      "text": "prekvalifikovan",
      "key": "zakljucak_dr_bez_jezika_copy_24_copy_29_copy_34",
      "inputType": "result",
      "required": false,
      "parentQuestionId": null,
      "x": 1430,
      "y": 1015
    }
  ],
  "rules": [
    {
      "id": "ar_edu1",
      "from": "q_edu",
      "to": "edu_vss",
      "condition": "VSS",
      "label": "VSS",
      "auto": true
    },
    {
      "id": "ar_edu2",
      "from": "q_edu",
      "to": "edu_vs",
      "condition": "VS",
      "label": "VS",
      "auto": true
    },
    {
      "id": "ar_edu3",
      "from": "q_edu",
      "to": "edu_mr",
      "condition": "MR",
      "label": "MR",
      "auto": true
    },
    {
      "id": "ar_edu4",
      "from": "q_edu",
      "to": "edu_dr",
      "condition": "DR",
      "label": "DR",
      "auto": true
    },
    {
      "id": "ar_l1",
      "from": "q_lang",
      "to": "lang_yes",
      "condition": "Da",
      "label": "Da",
      "auto": true
    },
    {
      "id": "ar_l2",
      "from": "q_lang",
      "to": "lang_no",
      "condition": "Ne",
      "label": "Ne",
      "auto": true
    },
    {
      "id": "flow_vss",
      "from": "edu_vss",
      "to": "q_lang",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32b3mz_8fihd",
      "from": "lang_yes",
      "to": "res_vss_lang",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32b50q_wqjl8",
      "from": "lang_no",
      "to": "res_dr_no_lang",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32bd4i_ev6l0",
      "from": "question_mt32bd4i_0nech",
      "to": "answer_mt32bd4i_oh9ka",
      "condition": "Da",
      "label": "Da",
      "auto": true
    },
    {
      "id": "rule_mt32bd4i_ema07",
      "from": "question_mt32bd4i_0nech",
      "to": "answer_mt32bd4i_qd6r8",
      "condition": "Ne",
      "label": "Ne",
      "auto": true
    },
    {
      "id": "rule_mt32bd4i_mvbu6",
      "from": "answer_mt32bd4i_oh9ka",
      "to": "answer_mt32bd4i_hj7qo",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32bd4i_kjdru",
      "from": "answer_mt32bd4i_qd6r8",
      "to": "answer_mt32bd4i_umxf6",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32bf26_fv0nt",
      "from": "edu_vs",
      "to": "question_mt32bd4i_0nech",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32bino_5k2bs",
      "from": "question_mt32bino_q3fpa",
      "to": "answer_mt32bino_3oxu8",
      "condition": "Da",
      "label": "Da",
      "auto": true
    },
    {
      "id": "rule_mt32bino_ponbc",
      "from": "question_mt32bino_q3fpa",
      "to": "answer_mt32bino_ufrb4",
      "condition": "Ne",
      "label": "Ne",
      "auto": true
    },
    {
      "id": "rule_mt32bino_7co1l",
      "from": "answer_mt32bino_3oxu8",
      "to": "answer_mt32bino_clpz1",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32bino_6pwv8",
      "from": "answer_mt32bino_ufrb4",
      "to": "answer_mt32bino_lrfrr",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32bksk_ief6r",
      "from": "edu_mr",
      "to": "question_mt32bino_q3fpa",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32bw0c_f7fl0",
      "from": "question_mt32bw0c_6dsbm",
      "to": "answer_mt32bw0c_4r1o0",
      "condition": "Da",
      "label": "Da",
      "auto": true
    },
    {
      "id": "rule_mt32bw0c_wp6ju",
      "from": "question_mt32bw0c_6dsbm",
      "to": "answer_mt32bw0c_plpiy",
      "condition": "Ne",
      "label": "Ne",
      "auto": true
    },
    {
      "id": "rule_mt32bw0c_3fbgf",
      "from": "answer_mt32bw0c_4r1o0",
      "to": "answer_mt32bw0c_6g1lz",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32bw0c_sdwje",
      "from": "answer_mt32bw0c_plpiy",
      "to": "answer_mt32bw0c_kergj",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    },
    {
      "id": "rule_mt32bzun_bkvfi",
      "from": "edu_dr",
      "to": "question_mt32bw0c_6dsbm",
      "condition": "",
      "label": "Nastavi",
      "auto": false
    }
  ],
  "decisionRules": [
    {
      "id": "decision_vss_lang",
      "name": "VSS + zna strani jezik",
      "mode": "all",
      "conditions": [
        {
          "questionId": "q_edu",
          "operator": "eq",
          "value": "VSS"
        },
        {
          "questionId": "q_lang",
          "operator": "eq",
          "value": "Da"
        }
      ],
      "resultNodeId": "res_vss_lang"
    },
    {
      "id": "decision_dr_no_lang",
      "name": "DR + ne zna strani jezik",
      "mode": "all",
      "conditions": [
        {
          "questionId": "q_edu",
          "operator": "eq",
          "value": "DR"
        },
        {
          "questionId": "q_lang",
          "operator": "eq",
          "value": "Ne"
        }
      ],
      "resultNodeId": "res_dr_no_lang"
    }
  ]
})DEMO";

}  // namespace

// The view points at the literal, which lives as long as the program, so callers may keep it
// without copying the text. Its length is found from the terminating zero. The text starts at the
// opening brace and ends at the closing one, with no line break around them. Because the literal
// is raw, the \n in some result texts stays a backslash and an n, which a JSON reader turns into a
// line break. A closing parenthesis followed by DEMO and a quote inside the text would end the
// literal early.
std::string_view demoDocumentText() { return kDemoJson; }

// The text holds 25 nodes: 5 questions, 12 options and 8 results. The education question has four
// options, and each leads to its own language question, whose Da and Ne each lead to a result.
// That takes 24 rules, 12 marked auto from a question to its option and 12 not auto for the onward
// steps, with two decision rules besides. For example, edu_vs leads to question_mt32bd4i_0nech,
// whose Da answer leads to answer_mt32bd4i_hj7qo. This function asks for no confirmation, so a
// caller that wants one must get it beforehand.
void loadDemo(EditorState& s, EditorHooks& ui) {
    // Read afresh each time, so the document never shares a record with the example.
    ReadResult read = readDocumentText(kDemoJson);
    // The return comes before any write to the state, so a text that does not read leaves the open
    // document and its selection as they were, with no redraw and no message. The check must also
    // stand before the dereference in the next step, which needs a document to be present. After
    // the example is edited, the counts message is the sign that it still reads, since it is shown
    // only past this point.
    if (!read.document) return;  // fixed text that always reads
    // The parsed document is moved rather than copied, because the local result is not needed
    // again. From here on read.document counts as moved from, which is why everything below takes
    // its nodes and counts from the state instead.
    replaceDocument(s, std::move(*read.document));
    // Walks the blocks in stored order and stops at the first question. In the example text that
    // is q_edu, the very first node, so placing another question ahead of it would change what
    // gets selected. If there were no question, the loop would end without a write and the
    // selection would stay as the replacement left it.
    for (const Node& n : s.nodes)
        if (isQuestion(n)) {
            // The selection is kept as an id, not as a pointer to the node, so it does not depend
            // on where the node sits in memory. The break that follows keeps a later question,
            // such as q_lang, from overwriting it.
            s.selectedNodeId = n.id;
            break;
        }
    // Called once the document and the selection are both in place, so a single redraw covers the
    // new blocks and the selected question. Drawing before the loop would show the example without
    // its selection and need a second pass.
    ui.render();
    // Comes after the replacement, so the fit concerns the example's blocks and not those of the
    // previous document. In the text they stand in five columns 335 apart, from x 90 to x 1430,
    // and in rows 135 apart, from y 70 to y 1015, so a view left over from other work could easily
    // miss part of them.
    ui.fitAll();
    // The counts come from the state after the replacement, so they describe what the editor now
    // holds, and editing the example needs no change here. With every record of the text kept, the
    // message reads "Primer učitan: 25 blokova · 24 veza · 2 zaključnih pravila." It is sent last,
    // after the calls that draw and fit the board.
    ui.showStatus("Primer učitan: " + std::to_string(s.nodes.size()) + " blokova · " +
                  std::to_string(s.rules.size()) + " veza · " +
                  std::to_string(s.decisionRules.size()) + " zaključnih pravila.");
}

}  // namespace kvarelo
