using System;
using System.Collections.Generic;
using System.Reflection;

// Named save states that .NET writes for the interop tests. Each one puts into
// the file a shape that the game's reader must accept.
public static class Scenarios
{
    public static readonly string[] Names = { "defaults", "midgame", "capacity", "repeated", "edges", "full" };

    public static SavesValuesData Make(string name)
    {
        switch (name)
        {
            case "defaults": return SavesValuesData.Defaults();
            case "midgame": return Midgame();
            case "capacity": return Capacity();
            case "repeated": return Repeated();
            case "edges": return Edges();
            case "full": return Full();
        }
        throw new ArgumentException("unknown scenario " + name);
    }

    // Several languages in progress, Russian chosen, with hints taken and
    // decoys in Cyrillic and accented Latin.
    static SavesValuesData Midgame()
    {
        var d = SavesValuesData.Defaults();
        d.progress_ended_levels = new[] { 12, 3, 7, 0, 1, 0, 2 };
        d.languageCount = 2;
        d.sizeTiles = 1;
        d.coins = 345;
        d.rate = true;

        d.indexSolvedWords[0].AddRange(new[] { 1, 4, 0 });
        d.falseName[0].AddRange(new[] { "QX", "ZV", "JK", "WQ", "X" });

        d.indexSolvedWords[1].AddRange(new[] { 2 });
        d.indexTakeHintSmall[1].AddRange(new[] { 5 });
        d.iTHS[1].AddRange(new[] { 1 });
        d.falseName[1].AddRange(new[] { "ÉÈ", "ÇÀ", "ŒÙ", "ÂÊ", "ÎÔ", "Ë" });

        d.indexSolvedWords[2].AddRange(new[] { 3, 0, 7, 9, 12 });
        d.indexTakeHintSmall[2].AddRange(new[] { 5, 5, 1, 8 });
        d.iTHS[2].AddRange(new[] { 1, 2, 1, 3 });
        d.indexTakeHint[2].AddRange(new[] { 5, 11, 11 });
        d.falseName[2].AddRange(new[] { "ЖУ", "ЩЭ", "ЫХ", "ЁЙ", "ЪЮ", "ФЦ", "Ш" });

        d.falseName[4].AddRange(new[] { "ÃÕ", "ÇÚ", "ÊÍ", "ÁÓ", "Â" });

        d.indexTakeHint[5].AddRange(new[] { 0 });
        d.falseName[5].AddRange(new[] { "ÄÖ", "ÜSS", "ß", "ẞÄ", "ÖÜ" });

        d.indexSolvedWords[6].AddRange(new[] { 6, 2 });
        d.falseName[6].AddRange(new[] { "ÀÈ", "ÌÒ", "ÙÉ", "ZZ", "Ò" });
        return d;
    }

    // Lists whose element arrays are longer than their counts: raised
    // capacities, removed elements, and stale values past the count that only
    // a list shrunk behind its back holds (set through reflection, since
    // List<T> clears removed slots itself).
    static SavesValuesData Capacity()
    {
        var d = SavesValuesData.Defaults();
        d.languageCount = 3;
        d.coins = 77;

        var solved = d.indexSolvedWords[0];
        for (int i = 0; i < 10; i++) solved.Add(i * 3);
        solved.RemoveRange(4, 6);
        solved.Capacity = 40;

        var small = d.indexTakeHintSmall[1];
        small.AddRange(new[] { 7, 8, 9, 10, 11 });
        ShrinkTo(small, 2);

        var decoys = d.falseName[2];
        decoys.AddRange(new[] { "ЖУ", "ЩЭ", "ЫХ", "ЁЙ", "ЪЮ", "Ф" });
        decoys.Remove("ЩЭ");
        decoys.RemoveAt(0);
        decoys.Capacity = 300;

        var staleDecoys = d.falseName[3];
        staleDecoys.AddRange(new[] { "AB", "CD", "EF", "GH" });
        ShrinkTo(staleDecoys, 1);

        var steps = d.iTHS[4];
        steps.Capacity = 1000;
        steps.AddRange(new[] { 1, 2, 3 });

        var cleared = d.indexTakeHint[5];
        cleared.AddRange(new[] { 4, 4, 4 });
        cleared.Clear();

        var clearedDecoys = d.falseName[6];
        clearedDecoys.AddRange(new[] { "ÀÈ", "ÌÒ", "ÙÉ" });
        clearedDecoys.Clear();
        return d;
    }

    static void ShrinkTo<T>(List<T> list, int count)
    {
        var size = typeof(List<T>).GetField("_size", BindingFlags.NonPublic | BindingFlags.Instance);
        if (size == null)
            throw new MissingFieldException("List<T>._size");
        size.SetValue(list, count);
    }

    // Objects the serializer writes once and references by id afterwards: one
    // string object in several lists and slots, one list object in two slots,
    // and the one static empty array that every new List<T>() shares. Equal
    // strings that are distinct objects are written twice.
    static SavesValuesData Repeated()
    {
        var d = SavesValuesData.Defaults();
        d.languageCount = 0;
        d.progress_ended_levels = new[] { 4, 4, 4, 0, 0, 0, 4 };

        string shared = string.Concat("Щ", "Э");
        d.falseName[0].AddRange(new[] { shared, "QX", shared, shared });
        d.falseName[2].AddRange(new[] { "ЖУ", shared });
        d.falseName[6].Add(shared);
        d.falseName[3].Add(new string("ЁЙ".ToCharArray()));
        d.falseName[3].Add(new string("ЁЙ".ToCharArray()));

        var solved = new List<int> { 3, 1, 4 };
        d.indexSolvedWords[3] = solved;
        d.indexTakeHint[3] = solved;

        var decoys = new List<string> { "ÑÁ", "ÉÍ" };
        d.falseName[4] = decoys;
        d.falseName[5] = decoys;
        return d;
    }

    // A long level well under way in every language: 20 entries in every
    // list, decoys in the scripts of the seven languages.
    static SavesValuesData Full()
    {
        var d = SavesValuesData.Defaults();
        d.progress_ended_levels = new[] { 41, 17, 49, 8, 23, 30, 12 };
        d.languageCount = 5;
        d.sizeTiles = 1;
        d.coins = 2875;
        d.rate = true;
        string[] letters = { "QX", "ÉÈ", "ЖУ", "ÑÁ", "ÃÕ", "ÄÖ", "ÌÒ" };
        for (int lang = 0; lang < SavesValuesData.Languages; lang++)
        {
            for (int i = 0; i < 20; i++)
            {
                d.indexSolvedWords[lang].Add(i);
                d.indexTakeHintSmall[lang].Add((i * 7) % 20);
                d.iTHS[lang].Add(1 + i % 3);
                d.indexTakeHint[lang].Add((i * 3) % 20);
                d.falseName[lang].Add(i % 5 == 4 ? letters[lang].Substring(0, 1) : letters[lang] + i % 10);
            }
        }
        return d;
    }

    // Values at the limits of their types and texts that need escaping or
    // long length prefixes; a null list and null strings, which read as []
    // and "".
    static SavesValuesData Edges()
    {
        var d = SavesValuesData.Defaults();
        d.progress_ended_levels = new[] { int.MaxValue, int.MinValue, -1, 0, 1, 49, 50 };
        d.languageCount = 6;
        d.sizeTiles = -7;
        d.sound = false;
        d.rate = true;
        d.coins = int.MinValue;

        d.indexSolvedWords[0].AddRange(new[] { int.MinValue, int.MaxValue, -1 });
        d.falseName[0].AddRange(new[] {
            "\"", "\\", "a\nb", "\t\r\b\f", "\u0001\u001f\u0000", "\u007f", "/",
            "\U0001F600", "", null, "ü\u0085\u00a0\u2028\uffff",
        });
        d.falseName[1] = null;
        d.indexTakeHint[2] = null;
        d.falseName[2].Add(new string('Ж', 200));
        d.falseName[3].Add(new string('q', 20000));
        d.falseName[4].AddRange(new string[] { null, null, null });
        return d;
    }
}
