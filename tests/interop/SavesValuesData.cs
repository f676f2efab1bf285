using System;
using System.Collections.Generic;

// The game's save record as .NET declares it. The field order is the member
// order in the file, so it must not be rearranged.
[Serializable]
public class SavesValuesData
{
    public int[] progress_ended_levels;
    public List<int>[] indexTakeHintSmall;
    public List<int>[] indexSolvedWords;
    public List<int>[] indexTakeHint;
    public List<int>[] iTHS;
    public List<string>[] falseName;
    public int languageCount;
    public int sizeTiles;
    public bool sound;
    public bool rate;
    public int coins;

    public const int Languages = 7;

    // The state after a first start: no language chosen, 180 coins, sound on.
    public static SavesValuesData Defaults()
    {
        var data = new SavesValuesData();
        data.progress_ended_levels = new int[Languages];
        data.indexTakeHintSmall = EmptyLists<int>();
        data.indexSolvedWords = EmptyLists<int>();
        data.indexTakeHint = EmptyLists<int>();
        data.iTHS = EmptyLists<int>();
        data.falseName = EmptyLists<string>();
        data.languageCount = -1;
        data.sizeTiles = 0;
        data.sound = true;
        data.rate = false;
        data.coins = 180;
        return data;
    }

    static List<T>[] EmptyLists<T>()
    {
        var lists = new List<T>[Languages];
        for (int i = 0; i < Languages; i++)
            lists[i] = new List<T>();
        return lists;
    }
}
