import { CdkDrag, CdkDragDrop, CdkDropList, CdkDropListGroup } from '@angular/cdk/drag-drop';
import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { accessProblem } from '../shared/access-choice';
import { readAccessPlans } from '../shared/access-plans';
import { AccessPlan, AccessSelectorComponent } from '../shared/access-selector.component';
import { SidePanelComponent } from '../shared/side-panel.component';
import { CHANNEL_EMOJI_CATEGORIES } from './channel-emojis';
import { ChatRoomRowComponent } from './chat-room-row.component';
import { AdminChatRoom, AdminChatRoomGroup, AdminChatRoomsAnswer, ChatRoomAdminApi, ChatRoomBody } from './chat-room-admin.api';
import { groupListId, moveRoom, reorderPayload, roomLists, RoomLists, UNGROUPED_LIST } from './chat-room-order';

@Component({
  selector: 'app-chat-rooms',
  imports: [CdkDropListGroup, CdkDropList, CdkDrag, AccessSelectorComponent, ChatRoomRowComponent, SidePanelComponent],
  templateUrl: './chat-rooms.page.html',
  styleUrl: './chat-rooms.page.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ChatRoomsPage {
  private readonly api = inject(ChatRoomAdminApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly shell = inject(ShellState);

  protected readonly emojiCategories = CHANNEL_EMOJI_CATEGORIES;
  protected readonly ungroupedListId = UNGROUPED_LIST;
  protected readonly groupListId = groupListId;

  protected readonly rooms = signal<AdminChatRoom[]>([]);
  protected readonly groups = signal<AdminChatRoomGroup[]>([]);
  /** the drag-and-drop arrangement; kept as dropped until the next load */
  protected readonly lists = signal<RoomLists>({ ungrouped: [], groups: [] });
  protected readonly loaded = signal(false);
  protected readonly loading = signal(false);
  protected readonly error = signal<string | null>(null);
  protected readonly plans = signal<AccessPlan[]>([]);
  protected readonly collapsedGroups = signal<ReadonlySet<string>>(new Set());
  protected readonly confirmingDeleteRoom = signal<string | null>(null);
  protected readonly confirmingDeleteGroup = signal<string | null>(null);

  protected readonly showForm = signal(false);
  protected readonly editingRoom = signal<AdminChatRoom | null>(null);
  protected readonly formName = signal('');
  protected readonly formDescription = signal('');
  protected readonly formEmoji = signal('');
  protected readonly formGroupId = signal('');
  protected readonly formIsActive = signal(true);
  protected readonly formIsAdminOnly = signal(false);
  protected readonly formIsFree = signal<boolean | null>(null);
  protected readonly formPlanIds = signal<string[]>([]);
  protected readonly showAccessValidation = signal(false);
  protected readonly formSaving = signal(false);
  protected readonly formError = signal('');
  protected readonly showEmojiPicker = signal(false);

  protected readonly showGroupForm = signal(false);
  protected readonly editingGroup = signal<AdminChatRoomGroup | null>(null);
  protected readonly groupFormName = signal('');
  protected readonly groupFormSaving = signal(false);

  protected readonly isEmpty = computed(() => this.loaded() && !this.error() && this.rooms().length === 0 && this.groups().length === 0);
  protected readonly groupRooms = (groupId: string) => this.lists().groups.find((group) => group.id === groupId)?.rooms ?? [];

  private communityId: string | null = null;
  private loadNumber = 0;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id ?? null;
      untracked(() => {
        this.communityId = id;
        this.loaded.set(false);
        this.rooms.set([]);
        this.groups.set([]);
        this.lists.set({ ungrouped: [], groups: [] });
        this.error.set(null);
        void this.load();
        void this.loadPlans();
      });
    });
  }

  protected planNames(room: AdminChatRoom): string {
    const names = new Map(this.plans().map((plan) => [plan.id, plan.name]));
    return (room.planIds ?? []).map((id) => names.get(id) ?? id).join(', ');
  }

  protected toggleCollapsed(groupId: string): void {
    this.collapsedGroups.update((collapsed) => {
      const next = new Set(collapsed);
      if (!next.delete(groupId)) next.add(groupId);
      return next;
    });
  }

  // ----- loading

  private async load(): Promise<void> {
    const communityId = this.communityId;
    const number = ++this.loadNumber;
    if (!communityId) return;
    this.loading.set(true);
    const outcome = await settle(this.api.getChatRooms(communityId), (answer) => answer, { fallback: 'Failed to load chat rooms', errorFallback: 'Failed to load chat rooms' });
    if (number !== this.loadNumber || communityId !== this.communityId) return;
    this.loading.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    this.adopt(outcome.value);
    this.loaded.set(true);
  }

  private adopt(answer: AdminChatRoomsAnswer): void {
    const rooms = answer.rooms ?? [];
    const groups = answer.groups ?? [];
    this.rooms.set(rooms);
    this.groups.set(groups);
    this.lists.set(
      roomLists(
        rooms,
        groups.map((group) => group.id),
      ),
    );
  }

  private async loadPlans(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const plans = await readAccessPlans(this.checkout, communityId);
    if (communityId !== this.communityId) return;
    if (plans === null) console.error('Failed to load billing plans');
    else this.plans.set(plans);
  }

  // ----- the channel form

  protected openCreate(groupId: string | null = null): void {
    this.editingRoom.set(null);
    this.fillForm({ name: '', description: '', emoji: '', groupId: groupId ?? '', isActive: true, isAdminOnly: false, isFree: null, planIds: [] });
  }

  protected openEdit(room: AdminChatRoom): void {
    this.editingRoom.set(room);
    this.fillForm({
      name: room.name,
      description: room.description ?? '',
      emoji: room.emoji ?? '',
      groupId: room.groupId ?? '',
      isActive: room.isActive,
      isAdminOnly: room.isAdminOnly,
      isFree: room.isFree,
      planIds: [...(room.planIds ?? [])],
    });
  }

  private fillForm(values: { name: string; description: string; emoji: string; groupId: string; isActive: boolean; isAdminOnly: boolean; isFree: boolean | null; planIds: string[] }): void {
    this.formName.set(values.name);
    this.formDescription.set(values.description);
    this.formEmoji.set(values.emoji);
    this.formGroupId.set(values.groupId);
    this.formIsActive.set(values.isActive);
    this.formIsAdminOnly.set(values.isAdminOnly);
    this.formIsFree.set(values.isFree);
    this.formPlanIds.set(values.planIds);
    this.showAccessValidation.set(false);
    this.formError.set('');
    this.formSaving.set(false);
    this.showEmojiPicker.set(false);
    this.showForm.set(true);
  }

  protected closeForm(): void {
    this.showForm.set(false);
    this.showEmojiPicker.set(false);
  }

  protected pickEmoji(emoji: string): void {
    this.formEmoji.set(emoji);
    this.showEmojiPicker.set(false);
  }

  protected async saveRoom(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId || this.formSaving()) return;
    const name = this.formName().trim();
    if (!name) {
      this.formError.set('Name is required');
      return;
    }
    const isFree = this.formIsFree();
    if (accessProblem(isFree, this.formPlanIds()) !== null || isFree === null) {
      this.showAccessValidation.set(true);
      return;
    }
    const body: ChatRoomBody = { name, isActive: this.formIsActive(), isAdminOnly: this.formIsAdminOnly(), isFree, planIds: isFree ? [] : this.formPlanIds() };
    const description = this.formDescription().trim();
    const emoji = this.formEmoji().trim();
    if (description) body.description = description;
    if (emoji) body.emoji = emoji;
    if (this.formGroupId()) body.groupId = this.formGroupId();
    const editing = this.editingRoom();
    this.formSaving.set(true);
    this.formError.set('');
    const failed = editing ? 'Failed to update chat room' : 'Failed to create chat room';
    const outcome = await settle(editing ? this.api.updateChatRoom(communityId, editing.id, body) : this.api.createChatRoom(communityId, body), () => true, {
      fallback: failed,
      errorFallback: failed,
    });
    this.formSaving.set(false);
    if (communityId !== this.communityId) return;
    if (!outcome.ok) {
      this.formError.set(outcome.message);
      return;
    }
    this.closeForm();
    void this.load();
  }

  // ----- rows and groups

  protected async deleteRoom(room: AdminChatRoom): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const outcome = await settle(this.api.deleteChatRoom(communityId, room.id), () => true, { fallback: 'Failed to delete chat room', errorFallback: 'Failed to delete chat room' });
    this.confirmingDeleteRoom.set(null);
    if (!outcome.ok) this.error.set(outcome.message);
    else void this.load();
  }

  protected openGroupForm(group: AdminChatRoomGroup | null = null): void {
    this.editingGroup.set(group);
    this.groupFormName.set(group?.name ?? '');
    this.groupFormSaving.set(false);
    this.showGroupForm.set(true);
  }

  protected async saveGroup(): Promise<void> {
    const communityId = this.communityId;
    const name = this.groupFormName().trim();
    if (!communityId || !name || this.groupFormSaving()) return;
    const group = this.editingGroup();
    this.groupFormSaving.set(true);
    const failed = group ? 'Failed to update group' : 'Failed to create group';
    const outcome = await settle(
      group ? this.api.updateChatRoomGroup(communityId, group.id, { name, isActive: group.isActive }) : this.api.createChatRoomGroup(communityId, { name }),
      () => true,
      { fallback: failed, errorFallback: failed },
    );
    this.groupFormSaving.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    this.showGroupForm.set(false);
    void this.load();
  }

  protected async toggleGroup(group: AdminChatRoomGroup): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const outcome = await settle(this.api.updateChatRoomGroup(communityId, group.id, { name: group.name, isActive: !group.isActive }), () => true, {
      fallback: 'Failed to update group',
      errorFallback: 'Failed to update group',
    });
    if (!outcome.ok) this.error.set(outcome.message);
    else void this.load();
  }

  protected async deleteGroup(group: AdminChatRoomGroup): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const outcome = await settle(this.api.deleteChatRoomGroup(communityId, group.id), () => true, { fallback: 'Failed to delete group', errorFallback: 'Failed to delete group' });
    this.confirmingDeleteGroup.set(null);
    if (!outcome.ok) this.error.set(outcome.message);
    else void this.load();
  }

  // ----- drag and drop

  protected async dropped(event: CdkDragDrop<string>): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const from = event.previousContainer.data;
    const to = event.container.data;
    if (from === to && event.previousIndex === event.currentIndex) return;
    const next = moveRoom(this.lists(), from, event.previousIndex, to, event.currentIndex);
    this.lists.set(next);
    const outcome = await settle(this.api.reorderChatRooms(communityId, reorderPayload(next)), (answer) => answer, {
      fallback: 'Failed to reorder chat rooms',
      errorFallback: 'Failed to reorder chat rooms',
    });
    if (communityId !== this.communityId) return;
    if (!outcome.ok) this.error.set(outcome.message);
    else this.adopt(outcome.value);
  }
}
